#pragma once
// Where a block's recorded spray flights lie: the folder of the job name
// (record 35 of the boundary file) beside the boundary file. The guidance
// system writes that name as typed into the job, often in capitals, while a
// job folder copied from Windows or from a stick mounted with short names may
// spell it otherwise ("BLOCK1" in the file, "Block1/" or "block1/" on disk):
// the folder is found in any letter case. A job copied twice can leave two
// spellings side by side, one of them empty: the one that holds a flight
// log is the block's.
#include "korvel/workspace/agnav_block.h"

#include <QString>

// The names the guidance system gives its flight logs ("N" and seven
// characters, "T" and two), in any letter case.
inline const QString FlightLogPattern = QStringLiteral("N???????.T??");

// The block's data folder as it is spelled on disk, ending in "/": of its
// spellings the exact one when it holds a flight log, else the first in
// sorted order that holds one; when none does, the exact one, else the first
// in sorted order. The folder as the boundary file names it when no spelling
// of it exists.
QString blockDataFolder(const AGNAVBlock& block);

// True when the block's data folder holds a file: what enables loading its
// spray data.
bool blockHasSprayData(const AGNAVBlock& block);
