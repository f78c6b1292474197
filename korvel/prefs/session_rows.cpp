/*
 * Decides which entries of a session file become rows, and matches the file's tick states to those
 * rows. sized() builds a SessionRows shaped like the file. dropMissingSessionFiles() starts from
 * asListed() and clears the flags of files that are gone, asking about them through the callbacks.
 * flightsNotFound() and sessionRowTicks() then read those flags against the same session, indexing
 * blocks by position, so a SessionRows must be used only with the session it was built from.
 */
#include "korvel/prefs/session_rows.h"

#include "korvel/workspace/block_companion.h"

namespace {

SessionRows sized(const SessionFile& session, bool listed)
{
    SessionRows rows;
    rows.images.assign(size_t(session.Images.size()), listed);
    rows.gisLayers.assign(session.GISLayers.size(), listed);
    for (const SessionBlockEntry& entry : session.Blocks) {
        SessionBlockRows block;
        block.block = listed;
        // A guidance or exclusion flag is set only when listed and the file's entry has that part
        // loaded; each flight gets a flag regardless.
        block.guidance = listed && entry.GuidanceLoaded;
        block.exclusion = listed && entry.ExclusionLoaded;
        block.flights.assign(size_t(entry.Flights.size()), listed);
        rows.blocks.push_back(block);
    }
    return rows;
}

// Drops the entries whose file is missing, asking about each; false when
// the user abandons.
bool dropMissing(const QStringList& paths, std::vector<bool>& keep, const FileProbe& exists,
    const MissingFileQuestion& goOnWithout)
{
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!exists(paths[i])) {
            if (!goOnWithout(paths[i])) {
                return false;
            }
            // Only a missing file the user agrees to leave out clears its flag; an abandon returns
            // first and leaves the flag set.
            keep[size_t(i)] = false;
        }
    }
    return true;
}

// A flagged companion file of a block that has gone: asked about, and left out.
bool dropMissingCompanion(const QString& blockPath, const QString& extension, bool& flag,
    const FileProbe& exists, const MissingFileQuestion& goOnWithout)
{
    if (!flag) {
        return true;
    }
    const QString companion = blockCompanionPath(blockPath, extension);
    if (companion.isEmpty()) {
        // The block can have no such file (its own extension is that one).
        flag = false;
        return true;
    }
    if (exists(companion)) {
        return true;
    }
    // The flag is cleared before asking, so even when the user abandons, keep no longer claims the
    // companion.
    flag = false;
    return goOnWithout(companion);
}

} // namespace

SessionRows SessionRows::asListed(const SessionFile& session)
{
    return sized(session, true);
}

SessionRows SessionRows::none(const SessionFile& session)
{
    return sized(session, false);
}

bool dropMissingSessionFiles(const SessionFile& session, const FileProbe& exists,
    const MissingFileQuestion& goOnWithout, SessionRows& keep)
{
    keep = SessionRows::asListed(session);
    if (!dropMissing(session.Images, keep.images, exists, goOnWithout)) {
        return false;
    }
    QStringList gisPaths;
    for (const SessionGISEntry& layer : session.GISLayers) {
        gisPaths << layer.Path;
    }
    if (!dropMissing(gisPaths, keep.gisLayers, exists, goOnWithout)) {
        return false;
    }
    for (size_t b = 0; b < session.Blocks.size(); ++b) {
        const SessionBlockEntry& entry = session.Blocks[b];
        SessionBlockRows& rows = keep.blocks[b];
        if (!exists(entry.Path)) {
            // A missing boundary file clears the block and every row it holds before the question,
            // keeping the flight count, so an abandoned reload still shows the block as dropped.
            rows = SessionBlockRows { false, false, false, std::vector<bool>(rows.flights.size(), false) };
            if (!goOnWithout(entry.Path)) {
                return false;
            }
            continue;
        }
        if (!dropMissingCompanion(entry.Path, QStringLiteral("xyz"), rows.guidance, exists, goOnWithout)
            || !dropMissingCompanion(
                entry.Path, QStringLiteral("xcl"), rows.exclusion, exists, goOnWithout)) {
            return false;
        }
        for (qsizetype f = 0; f < entry.Flights.size(); ++f) {
            // Flights are probed without a question: a missing one only clears its flag, and
            // flightsNotFound() lists it later.
            rows.flights[size_t(f)] = exists(entry.Flights[f]);
        }
    }
    return true;
}

QStringList flightsNotFound(const SessionFile& session, const SessionRows& keep)
{
    QStringList paths;
    for (size_t b = 0; b < session.Blocks.size() && b < keep.blocks.size(); ++b) {
        const SessionBlockRows& rows = keep.blocks[b];
        // A block that was left out reports none of its flights, since they went with it rather
        // than being missing themselves.
        for (size_t f = 0; rows.block && f < rows.flights.size(); ++f) {
            if (!rows.flights[f]) {
                paths << session.Blocks[b].Flights[qsizetype(f)];
            }
        }
    }
    return paths;
}

std::vector<SessionRowTick> sessionRowTicks(const SessionFile& session, const SessionRows& loaded)
{
    std::vector<SessionRowTick> ticks;
    size_t state = 0;
    // Takes the next stored state; the rows of entries that were not loaded
    // use theirs up without a row.
    const auto next = [&](bool hasRow, SessionRowKind kind, int& counter) {
        // A file with fewer states than rows gives 0 (clear) to the rows past its end, and the
        // index still advances.
        const int value = state < session.CheckStates.size() ? session.CheckStates[state] : 0;
        ++state;
        if (hasRow) {
            ticks.push_back({ kind, ++counter, value });
        }
    };
    int images = 0;
    for (bool row : loaded.images) {
        next(row, SessionRowKind::Image, images);
    }
    int layers = 0;
    for (bool row : loaded.gisLayers) {
        next(row, SessionRowKind::GISLayer, layers);
    }
    int blocks = 0;
    for (const SessionBlockRows& rows : loaded.blocks) {
        next(rows.block, SessionRowKind::Block, blocks);
    }
    // Sub-rows are numbered across all blocks: if the first loaded block keeps guidance and two
    // flights, the next loaded block's first sub-row is 4. A dropped block's states are still
    // consumed, so later blocks read their own.
    int subRows = 0;
    for (size_t b = 0; b < session.Blocks.size() && b < loaded.blocks.size(); ++b) {
        const SessionBlockEntry& entry = session.Blocks[b];
        const SessionBlockRows& rows = loaded.blocks[b];
        if (entry.GuidanceLoaded) {
            next(rows.block && rows.guidance, SessionRowKind::SubRow, subRows);
        }
        if (entry.ExclusionLoaded) {
            next(rows.block && rows.exclusion, SessionRowKind::SubRow, subRows);
        }
        for (size_t f = 0; f < size_t(entry.Flights.size()); ++f) {
            next(rows.block && f < rows.flights.size() && rows.flights[f], SessionRowKind::SubRow, subRows);
        }
    }
    return ticks;
}
