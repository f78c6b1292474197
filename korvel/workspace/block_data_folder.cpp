/*
 * Finds how a block's data folder is spelled on disk by checking each spelling for a flight log,
 * and tells whether that folder holds any file at all. An empty DataFolder yields an empty name
 * and no spray data.
 */
#include "korvel/workspace/block_data_folder.h"

#include "platform/file_helpers.h"

namespace {

bool holdsFlightLog(const QString& folder)
{
    return FileExists(folder + FlightLogPattern);
}

} // namespace

QString blockDataFolder(const AGNAVBlock& block)
{
    if (block.DataFolder.isEmpty()) {
        return {};
    }
    // The usual case, the exact spelling with its logs, lists no other folder.
    if (holdsFlightLog(block.DataFolder)) {
        return block.DataFolder;
    }
    const QStringList spellings = foldersInAnyCase(block.DataFolder);
    for (const QString& folder : spellings) {
        if (holdsFlightLog(folder)) {
            return folder;
        }
    }
    return spellings.isEmpty() ? block.DataFolder : spellings.front();
}

bool blockHasSprayData(const AGNAVBlock& block)
{
    // Without the empty test first, an empty folder name would leave only the bare pattern "*.*"
    // to test.
    return !block.DataFolder.isEmpty() && FileExists(blockDataFolder(block) + QStringLiteral("*.*"));
}
