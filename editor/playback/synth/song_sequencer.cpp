#include "song_sequencer.h"

#include "synth_instrument.h"

#include <algorithm>
#include <climits>
#include <fluidsynth.h>

namespace narumo {
namespace {

int playerTick(qint64 tick) { return int(std::clamp<qint64>(tick, 0, INT_MAX)); }

// A step that had begun when the jump was asked for may end after it
// without having made it; the step after that has made it.
constexpr qint64 kStepsToMakeAJump = 2;

} // namespace

SongSequencer::SongSequencer(SynthInstrument &instrument, const QByteArray &song)
    : m_instrument(instrument), m_player(new_fluid_player(instrument.synth()))
{
    fluid_player_add_mem(m_player, song.constData(), size_t(song.size()));
    fluid_player_set_tick_callback(m_player, &SongSequencer::onPlayerTick, this);
}

int SongSequencer::onPlayerTick(void *sequencer, int tick)
{
    auto *self = static_cast<SongSequencer *>(sequencer);
    self->m_playerTick.store(tick);
    self->m_playerSteps.fetch_add(1);
    return FLUID_OK;
}

SongSequencer::~SongSequencer()
{
    fluid_player_stop(m_player);
    delete_fluid_player(m_player);
    fluid_synth_all_sounds_off(m_instrument.synth(), -1);
}

void SongSequencer::prepareAt(qint64 tick)
{
    if (tick > 0)
        seek(tick);
}

void SongSequencer::pause()
{
    fluid_player_stop(m_player);
    fluid_synth_all_sounds_off(m_instrument.synth(), -1);
}

void SongSequencer::resume() { fluid_player_play(m_player); }

bool SongSequencer::seek(qint64 tick)
{
    if (fluid_player_seek(m_player, playerTick(tick)) == FLUID_FAILED)
        return false;
    m_jump = Jump{playerTick(tick), m_playerSteps.load()};
    return true;
}

qint64 SongSequencer::position() const
{
    if (m_jump) {
        // A paused player makes no steps: it jumps when it goes on.
        if (m_playerSteps.load() < m_jump->askedAtStep + kStepsToMakeAJump)
            return m_jump->tick;
        m_jump.reset();
    }
    return m_playerTick.load();
}

bool SongSequencer::isStopped() const { return fluid_player_get_status(m_player) == FLUID_PLAYER_DONE; }

} // namespace narumo
