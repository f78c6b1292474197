/*
 * Works out which File menu items are enabled, from the program's loaded-layer flags, the AG-NAV
 * blocks' companion files and spray data, and the image count.
 */
#include "korvel/layers/file_menu_states.h"

#include "korvel/workspace/agnav_block.h"
#include "korvel/workspace/block_data_folder.h"
#include "korvel/workspace/block_companion.h"
#include "korvel/workspace/layer_records.h"
#include "korvel/workspace/program_globals.h"

namespace {

// More images than this make "Load Image" unavailable.
constexpr int kImagesOffered = 4;

} // namespace

FileMenuStates fileMenuStates()
{
    const ProgramGlobals& program = globals();
    FileMenuStates states;
    const bool layersLoaded = program.GISLoaded || program.AGNAVLoaded || program.ImageLoaded;
    // With any GIS, AG-NAV or image layer loaded, a session can only be saved, not loaded;
    // otherwise those two keep their default states.
    if (layersLoaded) {
        states.loadSession = false;
        states.saveSession = true;
    }
    states.closeAll = layersLoaded || program.MetLoaded;
    const AgnavData& agnav = agnavData();
    // Blocks are numbered from 1, and the loop stops at BlockCount or the vector's end, whichever
    // comes first.
    for (int b = 1; b <= agnav.BlockCount && b < int(agnav.Blocks.size()); ++b) {
        const AGNAVBlock& block = agnav.Blocks[size_t(b)];
        // The loaders find the companions in any letter case; so does the menu.
        if (!block.GuidanceLoaded && blockCompanionExists(block.Path, QStringLiteral("xyz"))) {
            states.guidanceFile = true;
        }
        if (!block.ExclusionLoaded && blockCompanionExists(block.Path, QStringLiteral("xcl"))) {
            states.exclusionZones = true;
        }
        // Once one block has spray data, the later blocks are not checked again.
        if (!states.sprayData && blockHasSprayData(block)) {
            states.sprayData = true;
        }
    }
    // For example, five loaded images turn "Load Image" off, while four leave it on.
    if (layerData().ImageCount > kImagesOffered) {
        states.loadImage = false;
    }
    return states;
}
