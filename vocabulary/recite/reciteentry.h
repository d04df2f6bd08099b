#pragma once

// Opening the recitation strip. The caller chooses the items (the word main page the
// lesson's unknown words, shuffled; the dialogue page the dialogue's lines) and keeps
// the main window, which stays hidden until the learner closes the strip.

#include "common/lessons/spokenlesson.h"
#include "common/lessons/wordinfo.h"

class CDictionaryIndex;
class CVoxtrelCtrl;
class QWidget;

// Both run modally and return when the learner closes the strip; the caller then
// registers itself again for speech events when it needs them.
// `dictionary` is the main dictionary, which gives each word its example.
int RunReciteWords(CVoxtrelCtrl& speech, CDictionaryIndex& dictionary, const WordInfoMap& words, QWidget* pMainWnd);
int RunReciteLines(CVoxtrelCtrl& speech, const SpokenLessonItemMap& lines, QWidget* pMainWnd);
