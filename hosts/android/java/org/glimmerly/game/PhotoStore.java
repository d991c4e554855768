package org.glimmerly.game;

import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Context;
import android.database.Cursor;
import android.media.MediaScannerConnection;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.text.SimpleDateFormat;
import java.util.Date;
import java.util.Locale;

/**
 * Keeps the game's photo: copies "RenderedImage.jpg" from the game's writable folder into the shared
 * Pictures/Glimmerly collection under a time-stamped name that never replaces an earlier photo
 * ("Glimmerly-2026-12-26-153012.jpg", then "-2", "-3", ... within one second). From Android 10
 * (API 29) through MediaStore, with no permission; before, into the public Pictures folder, which
 * needs WRITE_EXTERNAL_STORAGE. Used from one thread at a time.
 */
final class PhotoStore {
    static final String PHOTO = "RenderedImage.jpg";
    static final String FOLDER = "Glimmerly";

    private final Context context;
    private final File dataFolder;
    private Uri lastSaved;
    private long lastSavedStamp = -1;

    /** The photo is in `dataFolder`, the game's writable folder. */
    PhotoStore(Context context, File dataFolder) {
        this.context = context;
        this.dataFolder = dataFolder;
    }

    /** True when saving needs the storage permission (before API 29). */
    static boolean needsPermission() {
        return Build.VERSION.SDK_INT < 29;
    }

    /** Saves a new copy; its content URI. */
    Uri save() throws IOException {
        File photo = new File(dataFolder, PHOTO);
        if (!photo.isFile()) throw new FileNotFoundException("there is no photo yet");
        Uri uri = Build.VERSION.SDK_INT >= 29 ? saveToMediaStore(photo) : saveToPictures(photo);
        lastSaved = uri;
        lastSavedStamp = stamp(photo);
        return uri;
    }

    /** The copy of the current photo: the last one saved when the photo has not changed since, else a new one. */
    Uri savedCopy() throws IOException {
        File photo = new File(dataFolder, PHOTO);
        if (lastSaved != null && photo.isFile() && stamp(photo) == lastSavedStamp) return lastSaved;
        return save();
    }

    /** "Glimmerly-2026-12-26-153012.jpg", with "-N" after the time for the Nth photo of a second (N from 2). */
    static String fileName(Date time, int number) {
        String base = "Glimmerly-" + new SimpleDateFormat("yyyy-MM-dd-HHmmss", Locale.US).format(time);
        return (number < 2 ? base : base + "-" + number) + ".jpg";
    }

    /** Why a save failed, in words for a grown-up ("the storage is full"). */
    static String reason(Exception e) {
        String text = String.valueOf(e.getMessage());
        if (e instanceof SecurityException) return "Glimmerly was not allowed to use the storage";
        if (text.contains("ENOSPC") || text.contains("No space left")) return "the storage is full";
        if (text.contains("there is no photo yet")) return "there is no photo yet";
        if (text.contains("EROFS") || text.contains("Read-only")) return "the storage cannot be written";
        return "the storage could not be written";
    }

    private static long stamp(File f) {
        return f.lastModified() * 31 + f.length();
    }

    private Uri saveToMediaStore(File photo) throws IOException {
        ContentResolver resolver = context.getContentResolver();
        String folder = Environment.DIRECTORY_PICTURES + "/" + FOLDER;
        Date now = new Date();
        String name = fileName(now, 1);
        for (int n = 2; taken(resolver, folder, name); n++) name = fileName(now, n);
        ContentValues values = new ContentValues();
        values.put(MediaStore.MediaColumns.DISPLAY_NAME, name);
        values.put(MediaStore.MediaColumns.MIME_TYPE, "image/jpeg");
        values.put(MediaStore.MediaColumns.RELATIVE_PATH, folder);
        // Pending until written: no gallery shows half a photo.
        values.put(MediaStore.MediaColumns.IS_PENDING, 1);
        Uri uri = resolver.insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, values);
        if (uri == null) throw new IOException("the media store refused a new picture");
        try {
            OutputStream out = resolver.openOutputStream(uri);
            if (out == null) throw new IOException("the media store gave no stream");
            copy(photo, out);
        } catch (IOException e) {
            resolver.delete(uri, null, null);
            throw e;
        }
        values.clear();
        values.put(MediaStore.MediaColumns.IS_PENDING, 0);
        // A copy still pending is no photo in the gallery: that is a failure too.
        if (resolver.update(uri, values, null, null) != 1) {
            resolver.delete(uri, null, null);
            throw new IOException("the media store did not publish the picture");
        }
        return uri;
    }

    private static boolean taken(ContentResolver resolver, String folder, String name) {
        String[] columns = {MediaStore.MediaColumns._ID};
        String where = MediaStore.MediaColumns.RELATIVE_PATH + "=? AND " + MediaStore.MediaColumns.DISPLAY_NAME + "=?";
        // The media store writes RELATIVE_PATH with a trailing slash.
        Cursor c = resolver.query(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, columns, where,
                new String[] {folder + "/", name}, null);
        if (c == null) return false;
        try {
            return c.getCount() > 0;
        } finally {
            c.close();
        }
    }

    @SuppressWarnings("deprecation")
    private Uri saveToPictures(File photo) throws IOException {
        File dir = new File(Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_PICTURES), FOLDER);
        if (!dir.isDirectory() && !dir.mkdirs()) throw new IOException("cannot make " + dir);
        Date now = new Date();
        File target = new File(dir, fileName(now, 1));
        for (int n = 2; target.exists(); n++) target = new File(dir, fileName(now, n));
        // Written under a temporary name first: a photo in the folder is always whole.
        File part = new File(dir, "." + target.getName() + ".part");
        OutputStream out = new FileOutputStream(part);
        try {
            copy(photo, out);
        } catch (IOException e) {
            part.delete();
            throw e;
        }
        if (target.exists() || !part.renameTo(target)) {
            part.delete();
            throw new IOException("cannot name the copy " + target.getName());
        }
        ContentValues values = new ContentValues();
        values.put(MediaStore.MediaColumns.DATA, target.getAbsolutePath());
        values.put(MediaStore.MediaColumns.DISPLAY_NAME, target.getName());
        values.put(MediaStore.MediaColumns.MIME_TYPE, "image/jpeg");
        Uri uri = context.getContentResolver().insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, values);
        MediaScannerConnection.scanFile(context, new String[] {target.getAbsolutePath()}, new String[] {"image/jpeg"}, null);
        if (uri == null) throw new IOException("the media store refused " + target.getName());
        return uri;
    }

    private static void copy(File from, OutputStream out) throws IOException {
        InputStream in = new FileInputStream(from);
        try {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
            out.flush();
        } finally {
            in.close();
            out.close();
        }
    }
}
