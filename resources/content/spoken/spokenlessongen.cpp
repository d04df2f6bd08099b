// Builds the spoken lessons that come with the program into the application's "Spoken"
// folder: one lesson file per book table, written through the program's own lesson
// writer, and the catalogue "SpokenList.xml" that the spoken page lists.
//
//   korv_spokenlessongen --out SPOKEN_DIR --catalogue SpokenList.txt BOOK.txt...

#include "resources/content/spoken/spokentable.h"

#include "platform/fileio.h"
#include "platform/gbk.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::string strOut, strCatalogue;
    std::vector<std::string> books;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            strOut = argv[++i];
        else if (arg == "--catalogue" && i + 1 < argc)
            strCatalogue = argv[++i];
        else
            books.push_back(arg);
    }
    if (strOut.empty() || strCatalogue.empty() || books.empty()) {
        std::fprintf(stderr, "usage: korv_spokenlessongen --out SPOKEN_DIR --catalogue FILE BOOK...\n");
        return 2;
    }
    // Paths come from the build in UTF-8; the file functions take GBK.
    for (const std::string& strTablePath : books) {
        std::string text, strError;
        SpokenBookTable table;
        if (!ReadWholeFile(Utf8ToGbk(strTablePath), text) || !ParseSpokenBookTable(text, table, strError)) {
            std::fprintf(stderr, "%s: %s\n", strTablePath.c_str(), strError.empty() ? "cannot read" : strError.c_str());
            return 1;
        }
        const std::string strFolder = Utf8ToGbk(strOut) + "/" + table.strDir;
        CreateFolders(strFolder);
        if (!CCreateSpokenLesson::SaveLesson(strFolder + "/" + table.strBook + ".sls", table.dialogues)) {
            std::fprintf(stderr, "%s: the lesson cannot be written\n", strTablePath.c_str());
            return 1;
        }
    }
    std::string text;
    if (!ReadWholeFile(Utf8ToGbk(strCatalogue), text)) {
        std::fprintf(stderr, "%s: cannot read\n", strCatalogue.c_str());
        return 1;
    }
    if (!WriteFileAtomic(Utf8ToGbk(strOut) + "/SpokenList.xml", SerializeSpokenCatalogue(ParseSpokenCatalogueTable(text)))) {
        std::fprintf(stderr, "the catalogue cannot be written\n");
        return 1;
    }
    return 0;
}
