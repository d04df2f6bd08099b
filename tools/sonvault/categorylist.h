#pragma once

// The lesson category list "Download.lst" of a download program: which categories
// the server offers, which of them the learner hid, and the page of pictures that
// shows the rest. Ids and names come from the server, so an id that is no plain
// token and a name that cannot be a folder name are skipped.

#include "common/system/categoryfolder.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct CategoryEntry {
    std::string strId;    // `Type`
    int nEnable = 0;      // `Enable`, atoi
    std::string strName;  // `Name`, GBK
};

// True for the ids the server may use: [A-Za-z0-9_-]+. They become file names,
// addresses and page commands.
bool IsSafeCategoryId(std::string_view strId);

// The categories of the list text in file order, unsafe ones left out. A text that
// is no category list gives none.
std::vector<CategoryEntry> ParseCategoryList(std::string_view strText);
std::vector<CategoryEntry> LoadCategoryList(const std::string& strPath);

// The ids of the categories whose Enable is 0.
std::map<std::string, int> ReadDisabledTypes(const std::string& strPath);
// Sets Enable="0" on every category of the file whose id is in `disabled` and saves
// the file in place; false when it could not be read or written.
bool RestoreDisabledTypes(const std::string& strPath, const std::map<std::string, int>& disabled);

// The body of the category page: one picture and name per shown category,
// `nPerRow` to a row. Fills `names` (id -> name) with the shown categories.
// `strPictureBase` is the address of the picture folder, ending in '/'. A category
// for which `hasPicture` (when given) says no picture was brought keeps its place
// and its link, but shows no picture: a missing one would show as a broken image.
std::string BuildCategoryPageHtml(const std::vector<CategoryEntry>& categories, const std::string& strPictureBase,
                                  int nPerRow, std::map<std::string, std::string>& names,
                                  const std::function<bool(const std::string& strId)>& hasPicture = {});
