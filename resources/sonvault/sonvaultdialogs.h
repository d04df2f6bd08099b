#pragma once

// The dialog templates of the two lesson download programs.

#include "platform/dialogtemplate.h"

inline constexpr int IDD_SONVAULT = 102;
inline constexpr int IDD_LESSON_LIST = 2121;
inline constexpr int IDD_DOWNLOAD_LESSON = 2118;

inline constexpr int IDC_VAULT_PAGE = 2083;         // the place of a page or of the grid
inline constexpr int IDC_LESSON_QUERY = 1001;
inline constexpr int IDC_LESSON_COUNT = 1002;
inline constexpr int IDC_DOWNLOAD_LESSON_STATUS = 1008;
inline constexpr int IDC_DOWNLOAD_STATUS = 1009;
inline constexpr int IDC_DOWNLOAD_LESSON_PROGRESS = 1014;
inline constexpr int IDC_DOWNLOAD_PROGRESS = 1015;

// The category window: Sonvault's is larger than Pagevault's.
const DlgTemplate& SonvaultTemplate();
const DlgTemplate& PagevaultTemplate();
const DlgTemplate& LessonListTemplate();
const DlgTemplate& DownloadLessonTemplate(bool bPagevault);
