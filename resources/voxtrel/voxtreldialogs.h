/*
 * Declares the speech settings template getter and, in one unnamed int enum, the dialog and
 * control ids its template uses.
 */
#pragma once

// Dialog templates of the speech control library.

#include "platform/dialogtemplate.h"
#include "platform/messages.h"

enum : int {
    IDD_SPEECH_SET = 206,
    IDC_SPEECH_US = 1078,
    IDC_SPEECH_UK = 1079,
    IDC_SPEECH_EN_MALE = 1072,
    IDC_SPEECH_EN_FEMALE = 1073,
    IDC_SPEECH_CN_MALE = 1077,
    IDC_SPEECH_CN_FEMALE = 1076,
    IDC_SPEECH_REAL_FOLDER = 201,
};

const DlgTemplate& SpeechSetDlgTemplate();
