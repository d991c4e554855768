/*
 * Keeps settings in a JSON object in memory and mirrors it to a backend as one whole text.
 * Construction reads that text once; the getters then answer from memory alone, and each setter
 * goes through set(), which updates memory first and then calls save() if there is something to
 * write. Two flags carry trouble from one call to the next: damaged_ makes save() set the stored
 * text aside first, and writeFailed_ makes even an unchanged value try the write again.
 */
#include "engine/storage/settings_store.h"

#include "engine/base/log.h"
#include "engine/storage/settings_format.h"

#include <climits>

namespace engine {

SettingsStore::SettingsStore(std::string path, EventLog& events) : path_(std::move(path)), events_(events)
{
    // Must come before load(), which dereferences backend_ whenever the path is not empty.
    if (!path_.empty()) backend_ = makeSettingsBackend(path_);
    load();
}

void SettingsStore::load()
{
    if (path_.empty()) return;
    std::string text;
    switch (backend_->read(text)) {
    case SettingsBackend::Read::Absent: return;
    case SettingsBackend::Read::Unreadable:
        damaged_ = true;
        logFailure("read settings", path_,
                   (backend_->readError().empty() ? std::string("the file cannot be read") : backend_->readError()) +
                       "; using the defaults");
        return;
    case SettingsBackend::Read::Loaded: break;
    }
    std::string reason, leftOut;
    // On failure values_ is left as the empty object, so each getter returns its default.
    if (!parseSettings(text, values_, &reason, &leftOut)) {
        damaged_ = true;
        logFailure("read settings", path_, reason + "; using the defaults");
    } else if (!leftOut.empty()) {
        // Kept aside before the first change, like a damaged file: what could not be read is not lost.
        damaged_ = true;
        logFailure("read settings", path_, "the value of " + leftOut + " cannot be read; the other settings are used");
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
    // A number with a fraction part, even 3.0, is not an integer here and gives def.
    if (it == values_.end() || !it->is_number_integer()) return def;
    // Unsigned values above INT_MAX and signed ones outside int's range read as absent.
    if (it->is_number_unsigned()) {
        // Parsed non-negative integers are held as unsigned: 2147483648 is one above INT_MAX and
        // gives def instead of wrapping to a negative int.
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
    // Compared before the move below empties value. An equal value skips the write only when the
    // stored text is neither damaged nor behind memory.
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
    // If the copy cannot be made, nothing is written, so the damaged text stays where it is.
    if (damaged_ && !backend_->keepDamaged(error)) {
        reportWriteFailure(error);
        return;
    }
    std::string text;
    if (!settingsText(values_, text, &error) || !backend_->write(text, error)) {
        reportWriteFailure(error);
        return;
    }
    // Cleared only after the write succeeds; if it fails, the next save() sets the stored text
    // aside again.
    damaged_ = false;
    writeFailed_ = false;
}

void SettingsStore::reportWriteFailure(const std::string& reason)
{
    // One line per run of failures: every later change would fail the same way.
    if (!writeFailed_)
        logFailure("write settings", path_.empty() ? "settings" : path_, reason + "; keeping the values in memory");
    writeFailed_ = true;
}

} // namespace engine
