#pragma once

#include <ctime>
#include <string>

namespace glimmerly {

// Keeps the game's photo: copies "RenderedImage.jpg" from the writable folder into
// <pictures>/Glimmerly/ under a time-stamped name that never replaces an earlier photo.
class PhotoSaver {
public:
    // Clears what saves killed in the middle left in the folder: its own temporaries, by name.
    PhotoSaver(std::string writableDir, std::string picturesDir);

    // Saves a new copy; its path, or empty with one log line when there is no photo or the copy
    // cannot be written.
    std::string save();
    // The copy of the current photo: the last one saved when the photo has not changed since,
    // else a new one (empty with one log line on failure).
    std::string savedCopy();
    // Why the last save or savedCopy failed, in plain words ("the disk is full"); empty after one
    // that did not.
    const std::string& lastFailure() const { return failure_; }
    // The folder copies go to.
    std::string folder() const;

    // "Glimmerly-2024-05-17-153012.jpg", or with "-2", "-3", ... after the time for a second
    // and later photo of the same second.
    static std::string fileName(std::tm time, int number);

private:
    std::string writableDir_;
    std::string picturesDir_;
    std::string lastSaved_;
    std::string failure_;
};

} // namespace glimmerly
