#include "korvel/workspace/block_data_folder.h"

#include "platform/file_helpers.h"

QString blockDataFolder(const AGNAVBlock& block)
{
    if (block.DataFolder.isEmpty()) {
        return {};
    }
    const QString found = findFolderInAnyCase(block.DataFolder);
    return found.isEmpty() ? block.DataFolder : found;
}

bool blockHasSprayData(const AGNAVBlock& block)
{
    return !block.DataFolder.isEmpty() && FileExists(blockDataFolder(block) + QStringLiteral("*.*"));
}
