#include "uikit/html/htmlbrowser.h"

#include <QtGlobal>

#include <dlfcn.h>

IHtmlEngine& HtmlEngine()
{
    static IHtmlEngine* pEngine = [] {
        // Found on the library path of the program (or control) that asks: the
        // program's folder.
        void* pLibrary = ::dlopen(kHtmlEngineLibraryName, RTLD_NOW | RTLD_LOCAL);
        auto entry = pLibrary ? reinterpret_cast<PfnKorvHtmlEngine>(::dlsym(pLibrary, kHtmlEngineEntryName)) : nullptr;
        if (!entry)
            qFatal("%s cannot be loaded: %s", kHtmlEngineLibraryName, ::dlerror());
        return entry();
    }();
    return *pEngine;
}
