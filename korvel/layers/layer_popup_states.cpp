/*
 * neighbourZones lists the two UTM zones on each side of a zone, wrapping round the 60 zones.
 * blockPopUpStates sets which entries of a block's pop-up menu apply, from what the block has
 * loaded, its companion files and whether digitizing is under way.
 */
#include "korvel/layers/layer_popup_states.h"

#include "korvel/workspace/agnav_block.h"
#include "korvel/workspace/block_data_folder.h"
#include "korvel/workspace/block_companion.h"

namespace {

constexpr int kZones = 60;

} // namespace

std::array<int, 4> neighbourZones(int zone)
{
    std::array<int, 4> zones {};
    const int offsets[] = { -2, -1, 1, 2 };
    for (int i = 0; i < 4; ++i) {
        // Zone 1 gives 59, 60, 2, 3; zone 60 gives 58, 59, 1, 2.
        int z = zone + offsets[i];
        if (z < 1) {
            z += kZones;
        }
        if (z > kZones) {
            z -= kZones;
        }
        zones[size_t(i)] = z;
    }
    return zones;
}

BlockPopUpStates blockPopUpStates(const AGNAVBlock& block, bool digitizing)
{
    BlockPopUpStates states;
    states.openGuidance = !block.GuidanceLoaded && blockCompanionExists(block.Path, QStringLiteral("xyz"));
    states.openExclusion = !block.ExclusionLoaded && blockCompanionExists(block.Path, QStringLiteral("xcl"));
    states.openFlight = blockHasSprayData(block);
    states.digitize = !digitizing;
    return states;
}
