/*
 * Maps each playback setting onto a Profile read or write under a fixed section and key; an empty
 * path removes its key instead of storing it. Both song accessors key scripts through songKey.
 */
#include "playback_settings.h"

#include "profile.h"

#include <QCryptographicHash>
#include <QDir>
#include <algorithm>

namespace narumo {
namespace {

const QString kPlaybackSection = QStringLiteral("Playback");
const QString kSoundFontKey = QStringLiteral("SoundFont");
const QString kTempoKey = QStringLiteral("Tempo");
const QString kStrictKey = QStringLiteral("Strict");
const QString kSongsSection = QStringLiteral("Songs");

// 64 bits of the digest: no two of one user's scripts will share a key.
constexpr qsizetype kSongKeyBytes = 8;

bool writePathOrRemove(Profile &profile, const QString &section, const QString &key, const QString &path)
{
    return path.isEmpty() ? profile.removeKey(section, key) : profile.writePath(section, key, path);
}

} // namespace

QString PlaybackSettings::soundFontPath() const { return m_profile.readPath(kPlaybackSection, kSoundFontKey); }

bool PlaybackSettings::setSoundFontPath(const QString &path)
{
    return writePathOrRemove(m_profile, kPlaybackSection, kSoundFontKey, path);
}

int PlaybackSettings::tempoWithoutSong() const
{
    const int tempo = m_profile.readInt(kPlaybackSection, kTempoKey, kDefaultTempo);
    // A stored value outside 20..400, such as 5 or 1000, reads back as 120 rather than being
    // clamped.
    return tempo >= kMinimumTempo && tempo <= kMaximumTempo ? tempo : kDefaultTempo;
}

bool PlaybackSettings::setTempoWithoutSong(int beatsPerMinute)
{
    // Writes are clamped instead: 10 is stored as 20 and 500 as 400, so a written value reads back
    // unchanged.
    return m_profile.writeInt(kPlaybackSection, kTempoKey, std::clamp(beatsPerMinute, kMinimumTempo, kMaximumTempo));
}

// Any nonzero stored integer counts as strict; a missing key reads as 0, meaning off.
bool PlaybackSettings::strictPlayer() const { return m_profile.readInt(kPlaybackSection, kStrictKey, 0) != 0; }

bool PlaybackSettings::setStrictPlayer(bool strict)
{
    return m_profile.writeInt(kPlaybackSection, kStrictKey, strict ? 1 : 0);
}

QString PlaybackSettings::songChosenFor(const QString &scriptPath) const
{
    return m_profile.readPath(kSongsSection, songKey(scriptPath));
}

bool PlaybackSettings::setSongChosenFor(const QString &scriptPath, const QString &songPath)
{
    return writePathOrRemove(m_profile, kSongsSection, songKey(scriptPath), songPath);
}

QString PlaybackSettings::songKey(const QString &scriptPath)
{
    // Cleaning first gives spellings like a/./b and a//b one key; case is kept, so paths that
    // differ only in case get different keys.
    const QByteArray path = QDir::cleanPath(scriptPath).toUtf8();
    // The first 8 digest bytes become 16 lowercase hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).left(kSongKeyBytes).toHex());
}

} // namespace narumo
