#include "engine/storage/settings_store.h"

#include "engine/base/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/settings_format.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

SettingsStore::SettingsStore(std::string path, EventLog& events) : path_(std::move(path)), events_(events)
{
    load();
}

void SettingsStore::load()
{
    std::error_code ec;
    if (path_.empty() || !fs::exists(path_, ec)) return;
    // A stray "<path>.tmp" from an interrupted write is never read: the rename had not happened,
    // so the file under the real name is the last good state.
    std::ifstream in(path_, std::ios::binary);
    bool readable = fs::is_regular_file(path_, ec) && in.is_open();
    // A file past the size bound is not read in whole: one byte more than the bound tells.
    std::string text;
    if (readable) {
        text.resize(MaxSettingsBytes + 1);
        in.read(text.data(), std::streamsize(text.size()));
        text.resize(size_t(in.gcount()));
    }
    if (!readable || in.bad()) {
        damaged_ = true;
        logFailure("read settings", path_, "the file cannot be read; using the defaults");
        return;
    }
    std::string reason;
    if (!parseSettings(text, values_, &reason)) {
        damaged_ = true;
        logFailure("read settings", path_, reason + "; using the defaults");
    }
}

bool SettingsStore::getBool(const std::string& key, bool def) const
{
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : def;
}

int SettingsStore::getInt(const std::string& key, int def) const
{
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return def;
    // Unsigned values above INT_MAX and signed ones outside int's range read as absent.
    if (it->is_number_unsigned()) {
        auto u = it->get<unsigned long long>();
        return u <= (unsigned long long)INT_MAX ? int(u) : def;
    }
    auto v = it->get<long long>();
    return v >= INT_MIN && v <= INT_MAX ? int(v) : def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const
{
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : def;
}

void SettingsStore::setBool(const std::string& key, bool value) { set(key, value); }

void SettingsStore::setInt(const std::string& key, int value) { set(key, value); }

void SettingsStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void SettingsStore::set(const std::string& key, Json value)
{
    events_.record("settings", {{"key", key}, {"value", value}});
    auto it = values_.find(key);
    bool unchanged = it != values_.end() && *it == value;
    values_[key] = std::move(value);
    if (unchanged && !writeFailed_ && !damaged_) return;
    save();
}

void SettingsStore::save()
{
    if (path_.empty()) {
        reportWriteFailure("there is no writable folder");
        return;
    }
    std::string error;
    if (damaged_ && !keepDamagedFile(error)) {
        reportWriteFailure(error);
        return;
    }
    std::string text;
    if (!settingsText(values_, text, &error) || !AtomicFile(path_).write(text, error)) {
        reportWriteFailure(error);
        return;
    }
    damaged_ = false;
    writeFailed_ = false;
}

bool SettingsStore::keepDamagedFile(std::string& error)
{
    std::error_code ec;
    // A copy, not a rename: until the new file is in place the damaged one stays under the real name.
    fs::copy_file(path_, path_ + ".damaged", fs::copy_options::overwrite_existing, ec);
    if (ec && fs::exists(path_)) {
        error = "cannot keep the damaged file aside: " + ec.message();
        return false;
    }
    return true;
}

void SettingsStore::reportWriteFailure(const std::string& reason)
{
    // One line per run of failures: every later change would fail the same way.
    if (!writeFailed_) logFailure("write settings", path_.empty() ? "settings" : path_, reason + "; keeping the values in memory");
    writeFailed_ = true;
}

} // namespace engine
