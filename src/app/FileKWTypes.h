#pragma once
// The nine kinds of file the program declares to the platform: its figure
// documents (SAVE), macro files, history files, EPS, standard-shape files,
// JPEG, RTF, PDF and HTML.  Only SAVE is the program's own (exported); the
// others are imported declarations.  Initialize builds them once, before
// the application object exists; each accessor then gives the same record,
// and none before.
#include <string>
#include <vector>

#include "platform/FileType.h"
#include "platform/FolderItem.h"

namespace FileKWTypes {

// Builds the nine records; nothing when they exist.
void Initialize();
// Forgets the records (tests).
void Reset();

const FileType* SAVE();
const FileType* MACR();
const FileType* HIST();
const FileType* EPS();
const FileType* STD();
const FileType* Image();
const FileType* Rtf();
const FileType* Pdf();
const FileType* HTM();

// Every record, SAVE first and HTM last; empty before Initialize.
const std::vector<const FileType*>& All();

// The name of the first declared type whose extensions end the file's name
// ("SAVE" for a ".fkw" file); "" when none does.
std::string TypeName(const FolderItem& file);

}  // namespace FileKWTypes
