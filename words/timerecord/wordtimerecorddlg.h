#pragma once

// CWordTimeRecordDlg: one word's learning history as a table, an event a row: its time,
// the learning step or review it belonged to, and its result; failed events stand out
// in white on red. The opener fills the events before DoModal.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"
#include "words/wordrecordstore.h"

#include <map>
#include <string>

// The time of an event (V), its learn type (T) and its result letter (S).
using TimeLineRecord = ResultHistoryItem;

// The table of the events in key order; the header row takes crHeader, the skin's
// button colour.
std::string BuildTimeRecordTable(const std::map<int, TimeLineRecord>& events, COLORREF crHeader);

class CWordTimeRecordDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 2123 };

    explicit CWordTimeRecordDlg(QWidget* pParent = nullptr);
    ~CWordTimeRecordDlg() override;

    std::map<int, TimeLineRecord> m_events;

    CHtmlCtrl& Html() { return m_html; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);

    CHtmlCtrl m_html;
};
