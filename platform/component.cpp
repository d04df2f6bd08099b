/*
 * Keeps a per-user INI registry of control classes and loads control libraries with dlopen.
 * Registration finds the library holding a given address with dladdr, canonicalises its path and
 * writes three records: class id to ProgID, class id to library path, and ProgID to class id.
 * Lookup runs from ProgID to class id to library path. Creation loads that library after ownership
 * and permission checks and calls its exported factory. One background thread, held in a static
 * object, can load a folder's libraries early; RegisterControlsInFolder joins it before doing its
 * own loads.
 */
#include "platform/component.h"

#include "platform/controlexport.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "platform/strutil.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Key names in the registry: a class-id section holds ProgID and InprocServer32, a ProgID section
// holds CLSID.
constexpr const char* kKeyClsid = "CLSID";
constexpr const char* kKeyProgId = "ProgID";
constexpr const char* kKeyLibrary = "InprocServer32";

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with hex digits in either case.
bool IsClassId(std::string_view s)
{
    // Example: "{12345678-1234-1234-1234-123456789ABC}" has 38 characters, braces at 0 and 37,
    // dashes at 9, 14, 19 and 24, and hex digits everywhere else.
    if (s.size() != 38 || s.front() != '{' || s.back() != '}')
        return false;
    for (std::size_t i = 1; i < 37; ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        const char c = s[i];
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// ProgIDs are dotted names; anything else could not be a registry section.
bool IsProgId(std::string_view s)
{
    // One to 128 characters, each a letter, digit, '.', '_' or '-'.
    return !s.empty() && s.size() <= 128 && s.front() != '{' && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

// The fixed "/nonexistent" is the last resort when neither variable nor the password entry gives
// an absolute home.
std::filesystem::path ConfigHome()
{
    // XDG base directories must be absolute; a relative value is ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".config";
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return std::filesystem::path(pw->pw_dir) / ".config";
    return "/nonexistent";
}

// A library is loaded only when nobody but its owner (the user or root) could
// have changed it; a symbolic link is not followed.
bool IsTrustedFile(const std::filesystem::path& path)
{
    // lstat describes a link itself, so a symbolic link is not S_ISREG and is refused.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // The owner must be the current user or root.
    if (st.st_uid != ::getuid() && st.st_uid != 0)
        return false;
    // Any group or other write bit rejects the file.
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Libraries are never unloaded: the widgets they made run their code.
void* LoadTrustedLibrary(const std::filesystem::path& path)
{
    // Relative paths are refused, so dlopen never resolves the name against its search path or the
    // current folder. RTLD_NOW resolves every symbol at load, so a library with missing symbols
    // fails here; RTLD_LOCAL keeps its symbols out of later lookups.
    if (!path.is_absolute() || !IsTrustedFile(path))
        return nullptr;
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::vector<std::filesystem::path> FolderFiles(std::string_view gbkFolder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code overload turns a missing or unreadable folder into an empty list instead of
    // an exception. Every entry is listed, subfolders too; the loader's regular-file check rejects
    // those. Sorting fixes the order of loads.
    for (const auto& entry : std::filesystem::directory_iterator(ToDiskPath(gbkFolder), ec))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Loads libraries ahead of their registration. The loader serialises the loads of
// both threads, so a registration that comes early merely waits for the library.
class LibraryPreload {
public:
    ~LibraryPreload() { Wait(); }

    // Wait first: a second Start joins the earlier thread before replacing it, as assigning to a
    // joinable std::thread would terminate the process.
    void Start(std::vector<std::filesystem::path> files)
    {
        Wait();
        m_thread = std::thread([files = std::move(files)] {
            for (const auto& file : files)
                LoadTrustedLibrary(file);
        });
    }

    void Wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

// The static's destructor joins a running preload at exit.
LibraryPreload& Preload()
{
    static LibraryPreload preload;
    return preload;
}

}  // namespace

std::string ControlRegistryPath()
{
    return FromDiskPath(ConfigHome() / "Korvane" / "controls.ini");
}

HRESULT RegisterControlServer(std::string_view clsid, std::string_view progId, const void* addressInLibrary)
{
    Dl_info info {};
    // dladdr names the loaded object that contains the address. canonical makes that name absolute
    // and free of symbolic links, the only form FindControlClass accepts.
    if (!IsClassId(clsid) || !IsProgId(progId) || !addressInLibrary || !::dladdr(addressInLibrary, &info)
        || !info.dli_fname)
        return SELFREG_E_CLASS;
    std::error_code ec;
    const std::filesystem::path library = std::filesystem::canonical(info.dli_fname, ec);
    if (ec)
        return SELFREG_E_CLASS;

    const std::string registry = ControlRegistryPath();
    // The registry's folder is created first, since the profile writes go to a file inside it.
    if (!CreateFolders(FromDiskPath(ToDiskPath(registry).parent_path())))
        return SELFREG_E_CLASS;
    // The writes stop at the first failure; any records written before it stay in the file.
    const bool ok = WritePrivateProfileString(clsid, kKeyProgId, progId, registry)
        && WritePrivateProfileString(clsid, kKeyLibrary, FromDiskPath(library), registry)
        && WritePrivateProfileString(progId, kKeyClsid, clsid, registry);
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT UnregisterControlServer(std::string_view clsid, std::string_view progId)
{
    if (!IsClassId(clsid) || !IsProgId(progId))
        return SELFREG_E_CLASS;
    const std::string registry = ControlRegistryPath();
    // No registry file means nothing to remove, which counts as success.
    if (!FileExists(registry))
        return S_OK;
    // The class section goes first. The ProgID section is removed only if it still names this
    // class, and that removal runs even after a failed first one, because the write sits before
    // `&& ok`.
    bool ok = WritePrivateProfileString(clsid, nullptr, nullptr, registry);
    // Another class may have taken the ProgID over since.
    if (str::EqualsNoCase(GetPrivateProfileString(progId, kKeyClsid, "", registry), clsid))
        ok = WritePrivateProfileString(progId, nullptr, nullptr, registry) && ok;
    return ok ? S_OK : SELFREG_E_CLASS;
}

void PreloadControlsInFolder(std::string_view gbkFolder)
{
    Preload().Start(FolderFiles(gbkFolder));
}

// Joins any preload first. dlopen on a library the preload already opened returns the existing
// handle at once.
int RegisterControlsInFolder(std::string_view gbkFolder)
{
    Preload().Wait();
    int registered = 0;
    for (const auto& file : FolderFiles(gbkFolder)) {
        void* library = LoadTrustedLibrary(file);
        if (!library)
            continue;
        // A file without the export is skipped, and anything thrown by its registration is caught,
        // so one library cannot stop the rest of the folder.
        auto reg = reinterpret_cast<PfnDllRegisterServer>(::dlsym(library, kDllRegisterServerName));
        try {
            if (reg && reg() == S_OK)
                ++registered;
        } catch (...) {
            // A registration that fails in any way is skipped like any other failure.
        }
    }
    return registered;
}

std::optional<ControlClassInfo> FindControlClass(std::string_view clsidOrProgId)
{
    const std::string registry = ControlRegistryPath();
    ControlClassInfo info;
    // A class id is used as given. A ProgID is mapped through its section to a class id, which
    // must itself be well formed.
    if (IsClassId(clsidOrProgId)) {
        info.strClsid = clsidOrProgId;
    } else if (IsProgId(clsidOrProgId)) {
        info.strClsid = GetPrivateProfileString(clsidOrProgId, kKeyClsid, "", registry);
        if (!IsClassId(info.strClsid))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    info.strProgId = GetPrivateProfileString(info.strClsid, kKeyProgId, "", registry);
    info.strLibraryPath = GetPrivateProfileString(info.strClsid, kKeyLibrary, "", registry);
    // Only an absolute library path is accepted, matching the loader's refusal of relative ones.
    if (info.strLibraryPath.empty() || info.strLibraryPath.front() != '/')
        return std::nullopt;
    return info;
}

std::optional<CreatedControl> CreateControl(std::string_view clsidOrProgId, QWidget* parent)
{
    const std::optional<ControlClassInfo> info = FindControlClass(clsidOrProgId);
    if (!info)
        return std::nullopt;
    void* library = LoadTrustedLibrary(ToDiskPath(info->strLibraryPath));
    if (!library)
        return std::nullopt;
    auto create = reinterpret_cast<PfnKorvCreateControl>(::dlsym(library, kCreateControlName));
    KorvControl control {nullptr, nullptr};
    // The factory must report success and hand back a widget. A widget without a dispatch object
    // is deleted and counts as a failure, so the caller gets either both or nothing.
    if (!create || !create(info->strClsid.c_str(), parent, &control) || !control.pWidget)
        return std::nullopt;
    if (!control.pDispatch) {
        delete control.pWidget;
        return std::nullopt;
    }
    return CreatedControl(control.pWidget, control.pDispatch);
}
