/*
 * Declares the control window and the identifiers a host uses to reach it: the class id and
 * program id used for registration and creation, and a dispatch id for each method. The methods
 * mirror the list window's settings and forward to it. GetSelectWordInfo hands the host the
 * address of the selected record.
 */
#pragma once

// The word-list control Lexidrum: the control window that a host creates through
// the component model. It holds the list window and answers the dispatch interface
// _DLexidrum.

#include "platform/dispatch.h"
#include "platform/window.h"

#include <cstdint>
#include <string>

class CLexidrumCtrl;

namespace lexidrum {

// The factory in the exports compares class ids without regard to case.
inline constexpr const char* kClsid = "{FA3E0456-88E0-4001-A99F-53AC044FB57F}";
inline constexpr const char* kProgId = "LEXIDRUM.LexidrumCtrl.1";

// Dispatch ids of _DLexidrum.
inline constexpr DISPID DISPID_ABOUTBOX = -552;
// Hosts call methods by these numbers through the table built in GetDispatchTable, so changing one
// breaks hosts that use it.
inline constexpr DISPID DISPID_INIT = 2;
inline constexpr DISPID DISPID_SETROWHEIGHT = 3;
inline constexpr DISPID DISPID_SETTEXTCOLOR = 4;
inline constexpr DISPID DISPID_GETTEXTCOLOR = 5;
inline constexpr DISPID DISPID_SETBKCOLOR = 6;
inline constexpr DISPID DISPID_GETBKCOLOR = 7;
inline constexpr DISPID DISPID_SETFONTFACE = 8;
inline constexpr DISPID DISPID_GETFONTFACE = 9;
inline constexpr DISPID DISPID_SETFONTSIZE = 10;
inline constexpr DISPID DISPID_GETFONTSIZE = 11;
inline constexpr DISPID DISPID_SETFONTBOLD = 12;
inline constexpr DISPID DISPID_GETFONTBOLD = 13;
inline constexpr DISPID DISPID_SETFONTITALIC = 14;
inline constexpr DISPID DISPID_GETFONTITALIC = 15;
inline constexpr DISPID DISPID_SETFONTUNDERLINE = 16;
inline constexpr DISPID DISPID_GETFONTUNDERLINE = 17;
inline constexpr DISPID DISPID_SEARCH = 18;
inline constexpr DISPID DISPID_GETSELECTWORDINFO = 19;
inline constexpr DISPID DISPID_GETDICTIONARY = 20;
inline constexpr DISPID DISPID_GETDICTIONARYID = 21;

}  // namespace lexidrum

// Dispatch calls reach the methods below through the table that GetDispatchTable builds.
class CLexidrumOcxCtrl : public Window, public DispatchObject<CLexidrumOcxCtrl> {
public:
    explicit CLexidrumOcxCtrl(QWidget* pParent);

    static const DispatchTable<CLexidrumOcxCtrl>& GetDispatchTable();

    // The list window that the constructor creates.
    CLexidrumCtrl* List() const { return m_pList; }

    void AboutBox();
    void Init();
    void SetRowHeight(std::int32_t nHeight);
    void SetTextColor(std::uint32_t clr);
    std::uint32_t GetTextColor() const;
    void SetBkColor(std::uint32_t clr);
    std::uint32_t GetBkColor() const;
    void SetFontFace(const std::string& strFontFace);
    std::string GetFontFace() const;
    void SetFontSize(std::int32_t nSize);
    std::int32_t GetFontSize() const;
    void SetFontBold(std::int32_t bBold);
    bool GetFontBold() const;
    void SetFontItalic(std::int32_t bItalic);
    bool GetFontItalic() const;
    void SetFontUnderline(std::int32_t bUnderline);
    bool GetFontUnderline() const;
    void Search(const std::string& strSearchWord);
    // The address of the selected record, pointer-sized: the host reads it in place.
    std::int64_t GetSelectWordInfo();
    // Both always return an empty string.
    std::string GetDictionary() const { return {}; }
    std::string GetDictionaryID() const { return {}; }

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);

    // Set once in the constructor and never replaced.
    CLexidrumCtrl* m_pList;
};
