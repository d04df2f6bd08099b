/*
 * Reads and writes the category list XML, whose List element holds one Type element per category
 * with Type, Enable and Name attributes. ForEachType walks these elements for parsing, for reading
 * the disabled ids and for restoring them. BuildCategoryPageHtml turns the parsed entries into the
 * category page body and records the id-to-name map of the categories it shows.
 */
#include "tools/sonvault/categorylist.h"

#include "common/xml/xmldoc.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

#include <cctype>

namespace {

template <class Visit>
void ForEachType(CXmlDoc& doc, Visit visit)
{
    // Without a List element, or with one that cannot be entered, the visitor is never called.
    if (!doc.FindElement("List") || !doc.EnterElement())
        return;
    while (doc.FindElement("Type"))
        visit(doc);
    doc.LeaveElement();
}

}  // namespace

bool IsSafeCategoryId(std::string_view strId)
{
    if (strId.empty())
        return false;
    for (char c : strId)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    return true;
}

std::vector<CategoryEntry> ParseCategoryList(std::string_view strText)
{
    std::vector<CategoryEntry> categories;
    CXmlDoc doc(strText);
    ForEachType(doc, [&](CXmlDoc& d) {
        CategoryEntry entry{d.GetAttribute("Type"), str::ToInt(d.GetAttribute("Enable")), d.GetAttribute("Name")};
        // An entry is kept only when its id is a plain token and its name yields a folder name, so
        // hidden entries are still returned, with nEnable 0.
        if (IsSafeCategoryId(entry.strId) && !CategoryFolderName(entry.strName).empty())
            categories.push_back(std::move(entry));
    });
    return categories;
}

std::vector<CategoryEntry> LoadCategoryList(const std::string& strPath)
{
    CXmlDoc doc;
    if (!doc.Load(strPath))
        return {};
    return ParseCategoryList(doc.GetDoc());
}

std::map<std::string, int> ReadDisabledTypes(const std::string& strPath)
{
    std::map<std::string, int> disabled;
    CXmlDoc doc;
    doc.Load(strPath);
    ForEachType(doc, [&](CXmlDoc& d) {
        if (str::ToInt(d.GetAttribute("Enable")) == 0)
            disabled[d.GetAttribute("Type")] = 0;
    });
    return disabled;
}

bool RestoreDisabledTypes(const std::string& strPath, const std::map<std::string, int>& disabled)
{
    CXmlDoc doc;
    if (!doc.Load(strPath))
        return false;
    ForEachType(doc, [&](CXmlDoc& d) {
        // Only Enable is changed, and only to "0", so ids not in the map keep whatever the file
        // says.
        if (disabled.count(d.GetAttribute("Type")))
            d.SetAttribute("Enable", "0");
    });
    return doc.Save(strPath);
}

std::string BuildCategoryPageHtml(const std::vector<CategoryEntry>& categories, const std::string& strPictureBase,
                                  int nPerRow, std::map<std::string, std::string>& names,
                                  const std::function<bool(const std::string& strId)>& hasPicture)
{
    names.clear();
    std::string strHtml;
    int nShown = 0;
    for (const CategoryEntry& category : categories) {
        // Hidden categories are left out of both the page and the names map, and they do not count
        // toward a row.
        if (category.nEnable == 0)
            continue;
        names[category.strId] = category.strName;
        ++nShown;
        // The id is a plain token; the name is the server's text and is escaped.
        const std::string strName = HtmlEscape(category.strName);
        const std::string strPicture =
            !hasPicture || hasPicture(category.strId)
                ? str::Format("<img src=\"%s\" width=100 height=100 />",
                              HtmlEscape(strPictureBase + category.strId + ".gif").c_str())
                : std::string("<span style=\"display:block;width:100px;height:100px\"></span>");
        strHtml += str::Format("<span class=\"subItem\">\t\t\t\t\t\t\t  <p class=\"smallPic\"><a href=\"app:Type_%s\">"
                               "%s</a></p>\t\t\t\t\t\t\t  <p class=\"name\">"
                               "<a href=\"app:Type_%s\">%s</a></p>\t\t\t\t\t\t\t  </span>",
                               category.strId.c_str(), strPicture.c_str(), category.strId.c_str(), strName.c_str());
        // nShown counts shown categories from 1, so with nPerRow 3 the third and sixth categories
        // end with a line break and the others end with a spacer.
        strHtml += nShown % nPerRow != 0 ? "<span class=\"space\"></span>" : "<br />";
    }
    return strHtml;
}
