#pragma once

// The address schemes of the HTML host. "res://<exe file name>/<page>" serves the
// program's own pages, which are Qt resources under ":/pages/"; "app:" links are
// commands for the page's owner and never load anything. The engine library
// registers both when it loads (htmlbrowser.h).

#include <functional>
#include <string>

class QUrl;

// Must run before the QApplication is created: readies the application for the web
// engine, which may be loaded later. Every program and test main that shows a page
// calls it first.
void RegisterHtmlSchemes();

// The folder whose files count as the program's own pages: the executable's folder
// unless set (a test points it at its temporary application folder). GBK path.
void SetHtmlAppFolder(const std::string& strFolder);

// Pages that may reach "app:", window.external and the system's controls: the
// program's resources and files inside the application folder.
bool IsLocalPageUrl(const QUrl& url);

// Starts the web engine and its first page process in the background with an empty
// page of the program's profile, so that the first page the learner opens does not
// wait for them. For a program whose main window has painted; once per process.
// onWarm runs when the engine is ready (at once when it already is).
void WarmUpHtmlEngine(std::function<void()> onWarm = {});
