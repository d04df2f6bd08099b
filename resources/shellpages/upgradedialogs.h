#pragma once

// Dialog templates of the about box, the release-notes dialog and the record
// sharing dialog.

#include "platform/dialogtemplate.h"

// 100: the about box, the edition and version line.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDC_ABOUT_VERSION = 1053;
const DlgTemplate& AboutDlgTemplate();

// 178: the release notes, a page in place of the placeholder.
inline constexpr int IDD_SHOW_UPGRADE_LOG = 178;
inline constexpr int IDC_UPGRADE_LOG_HTML = 1007;
const DlgTemplate& ShowUpgradeLogTemplate();

// 240: record sharing, a status line and a progress bar.
inline constexpr int IDD_SHARE_RECORD = 240;
inline constexpr int IDC_SHARE_PROGRESS = 1023;
inline constexpr int IDC_SHARE_STATUS = 1008;
const DlgTemplate& ShareRecordTemplate();
