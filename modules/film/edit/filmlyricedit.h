#pragma once

// The film page's two subtitle commands, each from the subtitle pane's lines to the
// saved file: "修改字幕" (edit the current line and its neighbours) and "调整字幕时间"
// (move the times from a line number on). Both run their dialog modally over pOwner and
// return TRUE when the pane's lines were changed and saved; on a failed save the
// learner is told. The page refills its all-subtitles pane afterwards when it shows.

#include "platform/types.h"

class CMediaLyricCtrl;
class QWidget;

BOOL EditLyricLines(CMediaLyricCtrl& lyric, QWidget* pOwner);
BOOL ShiftLyricTimes(CMediaLyricCtrl& lyric, QWidget* pOwner);
