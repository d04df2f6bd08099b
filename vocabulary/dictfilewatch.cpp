#include "vocabulary/dictfilewatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace {

// The file: written, its times or links changed, renamed or removed.
constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF | IN_MASK_ADD;
// A folder on the path: the name leading to the file created, removed or renamed, or
// the folder itself renamed or removed.
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF |
                                        IN_DELETE_SELF | IN_ONLYDIR | IN_MASK_ADD;
// The watched thing is gone or no longer the one at the path, whatever name is given.
constexpr std::uint32_t kSelfEvents = IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT;

// File systems where the system reports only changes made on this machine.
bool IsRemote(const std::filesystem::path& folder)
{
    struct statfs fs {};
    if (::statfs(folder.c_str(), &fs) != 0)
        return true;
    static const unsigned long kRemote[] = {
        0x6969,      // NFS
        0x517B,      // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x65735546,  // FUSE
        0x00C36400,  // Ceph
        0x01021997,  // 9P
        0x5346414F,  // AFS
        0x73757245,  // Coda
    };
    const auto type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFu;
    return std::find(std::begin(kRemote), std::end(kRemote), type) != std::end(kRemote);
}

std::mutex g_instanceMutex;
std::weak_ptr<DictFileWatcher> g_instance;

} // namespace

// One thread and one system watch queue for every watched dictionary; it lives while
// some watch does.
class DictFileWatcher {
public:
    static std::shared_ptr<DictFileWatcher> Instance();

    DictFileWatcher(int queue, int stop) : m_queue(queue), m_stop(stop), m_thread([this] { Run(); }) {}
    ~DictFileWatcher();
    DictFileWatcher(const DictFileWatcher&) = delete;
    DictFileWatcher& operator=(const DictFileWatcher&) = delete;

    std::shared_ptr<DictFileWatch> Watch(const std::shared_ptr<DictFileWatcher>& self, const std::filesystem::path& path);
    bool Arm(DictFileWatch& watch);
    void Forget(DictFileWatch& watch);

private:
    struct Interest {
        DictFileWatch* watch;
        std::size_t component;  // index into the watch's path components
    };

    void Run();
    void Dispatch(const inotify_event& event);
    void Unregister(DictFileWatch& watch);

    const int m_queue;
    const int m_stop;
    std::mutex m_mutex;
    bool m_broken = false;  // the thread stopped: nothing is reported any more
    std::unordered_map<int, std::vector<Interest>> m_byDescriptor;
    std::map<std::string, DictFileWatch*> m_byPath;
    std::thread m_thread;
};

std::shared_ptr<DictFileWatcher> DictFileWatcher::Instance()
{
    std::lock_guard lock(g_instanceMutex);
    if (auto watcher = g_instance.lock())
        return watcher;
    const int queue = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (queue < 0)
        return nullptr;
    const int stop = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (stop < 0) {
        ::close(queue);
        return nullptr;
    }
    auto watcher = std::make_shared<DictFileWatcher>(queue, stop);
    g_instance = watcher;
    return watcher;
}

DictFileWatcher::~DictFileWatcher()
{
    const std::uint64_t one = 1;
    while (::write(m_stop, &one, sizeof one) < 0 && errno == EINTR) {
    }
    m_thread.join();
    ::close(m_queue);
    ::close(m_stop);
}

void DictFileWatcher::Run()
{
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        pollfd fds[2] = {{m_queue, POLLIN, 0}, {m_stop, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents)
            return;
        const ssize_t n = ::read(m_queue, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            break;
        }
        std::lock_guard lock(m_mutex);
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            // The system pads each name so that the next report starts aligned.
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            Dispatch(*event);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    // Without the thread no change would be heard: every reader goes back to asking
    // the system on each read.
    std::lock_guard lock(m_mutex);
    m_broken = true;
    for (auto& [path, watch] : m_byPath)
        watch->Bump();
}

void DictFileWatcher::Dispatch(const inotify_event& event)
{
    if (event.mask & IN_Q_OVERFLOW) {
        // Reports were lost: any watch may have missed its change.
        for (auto& [path, watch] : m_byPath)
            watch->Bump();
        return;
    }
    const auto found = m_byDescriptor.find(event.wd);
    if (found == m_byDescriptor.end())
        return;
    const std::string_view name = event.len ? std::string_view(event.name) : std::string_view();
    for (const Interest& interest : found->second) {
        const std::string& leading = interest.watch->m_names[interest.component];
        if (leading.empty() || (event.mask & kSelfEvents) || name == leading)
            interest.watch->Bump();
    }
    if (event.mask & IN_IGNORED) {
        // The system dropped the watch (the file or folder is gone); the readers re-arm.
        for (const Interest& interest : found->second)
            interest.watch->m_descriptors[interest.component] = -1;
        m_byDescriptor.erase(found);
    }
}

std::shared_ptr<DictFileWatch> DictFileWatcher::Watch(const std::shared_ptr<DictFileWatcher>& self,
                                                      const std::filesystem::path& path)
{
    std::shared_ptr<DictFileWatch> watch;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_byPath.find(path.native());
        if (found != m_byPath.end())
            watch = found->second->weak_from_this().lock();
    }
    if (!watch) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        if (error || IsRemote(absolute.parent_path()))
            return nullptr;
        watch.reset(new DictFileWatch(self, path));
        std::lock_guard lock(m_mutex);
        // A watch of the same path that is being destroyed is replaced here, and leaves
        // this entry alone when it goes.
        m_byPath[path.native()] = watch.get();
    }
    return watch->Arm() ? watch : nullptr;
}

bool DictFileWatcher::Arm(DictFileWatch& watch)
{
    std::lock_guard lock(m_mutex);
    if (m_broken)
        return false;
    bool complete = true;
    for (std::size_t i = 0; i < watch.m_watched.size(); ++i) {
        const std::uint32_t events = i == 0 ? kFileEvents : kFolderEvents;
        const int descriptor = ::inotify_add_watch(m_queue, watch.m_watched[i].c_str(), events);
        if (descriptor == watch.m_descriptors[i])
            continue;
        // Another file or folder is at this place now: the old one's reports no longer
        // concern this path.
        if (watch.m_descriptors[i] >= 0) {
            auto& interests = m_byDescriptor[watch.m_descriptors[i]];
            std::erase_if(interests, [&](const Interest& x) { return x.watch == &watch && x.component == i; });
            if (interests.empty()) {
                ::inotify_rm_watch(m_queue, watch.m_descriptors[i]);
                m_byDescriptor.erase(watch.m_descriptors[i]);
            }
        }
        watch.m_descriptors[i] = descriptor;
        if (descriptor < 0)
            complete = false;
        else
            m_byDescriptor[descriptor].push_back({&watch, i});
    }
    return complete;
}

void DictFileWatcher::Forget(DictFileWatch& watch)
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < watch.m_descriptors.size(); ++i) {
        const int descriptor = watch.m_descriptors[i];
        const auto found = m_byDescriptor.find(descriptor);
        if (descriptor < 0 || found == m_byDescriptor.end())
            continue;
        std::erase_if(found->second, [&](const Interest& x) { return x.watch == &watch; });
        if (found->second.empty()) {
            ::inotify_rm_watch(m_queue, descriptor);
            m_byDescriptor.erase(found);
        }
    }
    const auto found = m_byPath.find(watch.m_path.native());
    if (found != m_byPath.end() && found->second == &watch)
        m_byPath.erase(found);
}

DictFileWatch::DictFileWatch(std::shared_ptr<DictFileWatcher> watcher, std::filesystem::path path)
    : m_watcher(std::move(watcher)), m_path(std::move(path))
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(m_path, error);
    m_watched.push_back(absolute);
    m_names.emplace_back();
    std::filesystem::path leading = absolute.filename();
    for (std::filesystem::path folder = absolute.parent_path();; folder = folder.parent_path()) {
        m_watched.push_back(folder);
        m_names.push_back(leading.native());
        if (folder == folder.parent_path() || folder.empty())
            break;
        leading = folder.filename();
    }
    m_descriptors.assign(m_watched.size(), -1);
}

DictFileWatch::~DictFileWatch()
{
    m_watcher->Forget(*this);
}

std::shared_ptr<DictFileWatch> DictFileWatch::Watch(const std::filesystem::path& diskPath)
{
    if (diskPath.empty())
        return nullptr;
    const std::shared_ptr<DictFileWatcher> watcher = DictFileWatcher::Instance();
    return watcher ? watcher->Watch(watcher, diskPath) : nullptr;
}

bool DictFileWatch::Arm()
{
    return m_watcher->Arm(*this);
}
