/*
 * Chooses between simplified and traditional Chinese and converts GBK text between them. A
 * process-wide atomic flag starts unset, is filled from the locale on the first
 * GetTraditionalChinese call unless SetTraditionalChinese stored a value first, and gates the
 * To...Chinese helpers, menu conversion and the Qt translation hook. Conversion uses one OpenCC
 * converter per direction, opened on first use; OpenCC works in UTF-8, so text is re-encoded
 * around each call.
 */
#include "common/text/traditional.h"

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/qttranslations.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "platform/window.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <opencc.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kFlagUnset = -1;
std::atomic<int> g_traditional{kFlagUnset};

// One OpenCC converter per direction, opened on first use and kept for the process.
class ChineseConverter {
public:
    explicit ChineseConverter(const char* config)
    {
        const std::string system = std::string("/usr/share/opencc/") + config;
        // The system configuration directory is tried first, then the bare name; opencc_open
        // reports failure with the handle value -1, kept as kInvalid.
        m_handle = opencc_open(system.c_str());
        if (m_handle == kInvalid)
            m_handle = opencc_open(config);
    }
    ~ChineseConverter()
    {
        if (m_handle != kInvalid)
            opencc_close(m_handle);
    }
    ChineseConverter(const ChineseConverter&) = delete;
    ChineseConverter& operator=(const ChineseConverter&) = delete;

    // GBK in, GBK out; false when a step fails, so that the caller can keep the text.
    bool Convert(std::string_view gbk, std::string& out) const
    {
        std::string utf8;
        if (m_handle == kInvalid || !ConvertEncoding(gbk, kMemoryCodePage, "UTF-8", utf8))
            return false;
        char* converted = opencc_convert_utf8(m_handle, utf8.data(), utf8.size());
        if (!converted)
            return false;
        // Copied before the OpenCC buffer is freed.
        const std::string result(converted);
        opencc_convert_utf8_free(converted);
        return ConvertEncoding(result, "UTF-8", kMemoryCodePage, out);
    }

    // Whole text when every step succeeds, so that phrases convert as phrases; otherwise
    // character by character, keeping any byte or character that cannot be converted.
    std::string ConvertText(std::string_view gbk) const
    {
        std::string out;
        // An empty text returns empty without calling OpenCC.
        if (gbk.empty() || Convert(gbk, out))
            return gbk.empty() ? std::string() : out;
        out.clear();
        for (std::size_t i = 0; i < gbk.size();) {
            const std::size_t len = str::CharLength(gbk, i);
            const std::string_view ch = gbk.substr(i, len);
            std::string converted;
            // One-byte characters are kept without a call; a two-byte character that fails alone
            // is kept as it was.
            out += (len >= 2 && Convert(ch, converted)) ? converted : std::string(ch);
            i += len;
        }
        return out;
    }

private:
    static inline const opencc_t kInvalid = reinterpret_cast<opencc_t>(-1);
    opencc_t m_handle = kInvalid;
};

const ChineseConverter& ToTraditionalConverter()
{
    static const ChineseConverter converter("s2t.json");
    return converter;
}

const ChineseConverter& ToSimplifiedConverter()
{
    static const ChineseConverter converter("t2s.json");
    return converter;
}

std::string TraditionalForm(std::string_view text)
{
    return ToTraditionalConverter().ConvertText(text);
}

} // namespace

BOOL IsTraditionalChineseLocale()
{
    // The first variable that is set and non-empty decides: with LC_ALL unset, LC_MESSAGES
    // "en_US.UTF-8" and LANG "zh_TW.UTF-8", the answer is FALSE.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const std::string_view locale(value);
        for (std::string_view region : {"zh_TW", "zh_HK", "zh_MO"})
            if (locale.substr(0, region.size()) == region)
                return TRUE;
        return FALSE;
    }
    return FALSE;
}

void InstallChineseQtTexts()
{
    InstallQtTranslations(GetTraditionalChinese() != FALSE, [](const QString& text) {
        // Each Qt text makes a round trip through GBK for the conversion.
        return GbkToQString(TraditionalForm(QStringToGbk(text)));
    });
}

BOOL GetTraditionalChinese()
{
    int flag = g_traditional.load();
    // Two threads may both read the locale here; they store the same answer.
    if (flag == kFlagUnset) {
        flag = IsTraditionalChineseLocale();
        g_traditional.store(flag);
    }
    return flag ? TRUE : FALSE;
}

void SetTraditionalChinese(BOOL bTraditional)
{
    g_traditional.store(bTraditional ? TRUE : FALSE);
}

std::string ToTraditionalChinese(std::string_view text)
{
    return GetTraditionalChinese() ? TraditionalForm(text) : std::string(text);
}

std::string ToSimplifiedChinese(std::string_view text)
{
    return GetTraditionalChinese() ? ToSimplifiedConverter().ConvertText(text) : std::string(text);
}

int ShowMessageBox(std::string_view text, UINT nType, UINT)
{
    // The third argument is ignored and the caption is empty; only the text is converted, and only
    // when the flag is set.
    return MessageBox(nullptr, ToTraditionalChinese(text), std::string(), nType);
}

void ConvertMenuText(QMenu* menu)
{
    if (!menu || !GetTraditionalChinese())
        return;
    // Only this menu's own actions are visited; entries inside submenus are not.
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && !action->text().isEmpty())
            action->setText(GbkToQString(TraditionalForm(QStringToGbk(action->text()))));
}

BOOL ConvertChildTextProc(QWidget* child, LPARAM)
{
    // Converts whatever the flag says, unlike ConvertMenuText; returns TRUE so a walk over the
    // children goes on.
    DlgItem item(child);
    const std::string text = item.GetWindowText();
    if (!text.empty())
        item.SetWindowText(TraditionalForm(text));
    return TRUE;
}
