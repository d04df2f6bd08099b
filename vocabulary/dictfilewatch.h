#pragma once

// Tells a reader that keeps a dictionary file mapped whether the file may have changed
// on disk, without a system call per read: the system reports every change to the file
// and to each folder on its path to one watching thread, which moves the watch's
// generation. A reader compares the generation it last checked against with the current
// one and asks the system about the file only when it moved.
//
// The report arrives a little after the change (normally well under a millisecond, more
// on a loaded machine): a read in that window still sees the file as it was, as a read
// that had just checked the file's identity would.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class DictFileWatcher;

class DictFileWatch : public std::enable_shared_from_this<DictFileWatch> {
public:
    // The watch of the file at diskPath, shared by every reader of that path, armed as
    // the path is now; null when the system cannot watch it (the watch limit is reached,
    // the path is missing, or the file lies on a network file system, where changes made
    // by other machines are not reported), so that the reader checks on every read.
    static std::shared_ptr<DictFileWatch> Watch(const std::filesystem::path& diskPath);

    ~DictFileWatch();
    DictFileWatch(const DictFileWatch&) = delete;
    DictFileWatch& operator=(const DictFileWatch&) = delete;

    std::uint64_t Generation() const { return m_generation.load(std::memory_order_acquire); }

    // After a change the file or a folder on the path may be another one: watches the
    // path as it is now. False when part of it cannot be watched.
    bool Arm();

    const std::filesystem::path& Path() const { return m_path; }

private:
    friend class DictFileWatcher;
    DictFileWatch(std::shared_ptr<DictFileWatcher> watcher, std::filesystem::path path);

    void Bump() { m_generation.fetch_add(1, std::memory_order_release); }

    std::shared_ptr<DictFileWatcher> m_watcher;
    std::filesystem::path m_path;
    // The file, then each folder from its own up to the root, with the name in it that
    // leads to the file ("" for the file itself).
    std::vector<std::filesystem::path> m_watched;
    std::vector<std::string> m_names;
    std::vector<int> m_descriptors;  // as armed; -1 where arming failed
    std::atomic<std::uint64_t> m_generation{0};
};
