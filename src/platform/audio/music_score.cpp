/*
 * Turns a JSON recipe into a flat, time-ordered list of notes for one pass of the loop. Chords are
 * read first, the timing grid is derived from their count and the tempo, and then a fresh builder
 * per part appends one instrument and its notes to the shared score. Chords and grid must be final
 * before the first builder runs, because builders keep references to them and look chords up by
 * bar. Unreadable recipe entries are logged and become a fallback, a rest or a skip. Notes arrive
 * part by part, so the closing sort is what puts them in playing order.
 */
#include "platform/audio/music_score.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/audio/dsp.h"
#include "platform/audio/recipe_fields.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// notesHz is not empty once readChords has accepted the chord; buildArpeggio divides by its size
// and depends on that.
struct Chord {
    double rootHz = 110.0;
    std::vector<double> notesHz;
};

// Timing shared by every part while the score is built.
struct Grid {
    // Fractional on purpose: at 44100 Hz and 110 bpm a beat is 24054.545... frames.
    double framesPerBeat = 0.0;
    int beatsPerBar = 4;
    int barsPerChord = 2;
    // The number of chords times barsPerChord, which keeps chordOfBar in range for every bar below
    // it.
    int loopBars = 0;
    int64_t loopFrames = 0;
    double secPerBeat = 0.0;

    // Rounds the absolute position, so the error stays within half a frame instead of growing. At
    // 24054.545 frames per beat, beat 2 lands on 48109; doubling an already rounded beat would
    // give 48110.
    int64_t frameAt(double beat) const { return std::llround(beat * framesPerBeat); }
};

void warn(const std::string& where, const std::string& message) {
    logWarning("sounds: " + where + ": " + message);
}

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// A skipped chord shortens the loop, since the loop's length follows from the chords kept here.
// Warnings still number chords by their place in the recipe.
std::vector<Chord> readChords(const nlohmann::json& recipe) {
    std::vector<Chord> chords;
    const auto list = recipe.find("chords");
    if (list == recipe.end() || !list->is_array()) return chords;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = "music chord " + std::to_string(i + 1);
        const nlohmann::json& item = (*list)[i];
        if (!item.is_object()) {
            warn(where, "should be an object with \"root\" and \"notes\"; skipped");
            continue;
        }
        warnUnknownFields(item, {"root", "notes"}, where);
        Chord chord;
        chord.rootHz = readPitchHz(item, "root", 110.0, where);
        const auto notes = item.find("notes");
        // The string form, such as "A3 C4 E4", takes note names only: a word like "220" is still a
        // string and fails as a name. Pitches in Hz need the array form, which can mix both.
        if (notes != item.end() && notes->is_string()) {
            for (const std::string& word : splitWords(notes->get<std::string>())) {
                chord.notesHz.push_back(pitchValueHz(word, 220.0, where));
            }
        } else if (notes != item.end() && notes->is_array()) {
            for (const auto& note : *notes)
                chord.notesHz.push_back(pitchValueHz(note, 220.0, where));
        }
        if (chord.notesHz.empty()) {
            warn(where, "has no \"notes\"; skipped");
            continue;
        }
        chords.push_back(chord);
    }
    return chords;
}

// Reads [beat, lengthBeats] or [beat, lengthBeats, gain] entries of a part.
struct Hit {
    double beat = 0.0;
    double lengthBeats = 1.0;
    double gain = 1.0;
};

// A part without "hits" gets one hit that fills the bar, while an empty list gives no hits at all.
std::vector<Hit> readHits(const nlohmann::json& part, const std::string& where, const Grid& grid) {
    std::vector<Hit> hits;
    const auto list = part.find("hits");
    if (list == part.end()) return {Hit{0.0, static_cast<double>(grid.beatsPerBar), 1.0}};
    if (!list->is_array()) {
        warn(where, "\"hits\" should be a list of [beat, lengthBeats]; none played");
        return hits;
    }
    for (const auto& item : *list) {
        // The types are checked before any get<double>(), which would throw on an entry that is
        // not a number.
        const bool shaped = item.is_array() && (item.size() == 2 || item.size() == 3) &&
                            std::all_of(item.begin(), item.end(),
                                        [](const nlohmann::json& v) { return v.is_number(); });
        if (!shaped) {
            warn(where, "hit " + item.dump() + " should be [beat, lengthBeats(, gain)]; skipped");
            continue;
        }
        const double beat = item[0].get<double>();
        // The bar is half open: in a bar of 4 beats, beat 4 is already beat 0 of the next one.
        // Only the start is tested, so a long hit may ring on past the bar line.
        if (beat < 0.0 || beat >= grid.beatsPerBar) {
            warn(where, "hit " + item.dump() + " lies outside the bar; skipped");
            continue;
        }
        hits.push_back({beat, std::max(0.01, item[1].get<double>()),
                        item.size() == 3 ? std::clamp(item[2].get<double>(), 0.0, 4.0) : 1.0});
    }
    return hits;
}

// Builds the notes of one part into the score.
class PartBuilder {
  public:
    PartBuilder(MusicScore& score, const Grid& grid, const std::vector<Chord>& chords)
        : score_(score), grid_(grid), chords_(chords) {}

    // Sets up the instrument and the part's scaling factors, which add() applies to every note,
    // and only then picks the note pattern. An unknown "play" therefore leaves an instrument
    // without notes, and the indices of the other parts stay valid.
    void build(const nlohmann::json& part, const std::string& where) {
        warnUnknownFields(part,
                          {"play", "voice", "echoSend", "reverbSend", "hits", "octave", "stepBeats",
                           "pattern", "lengthBeats", "bars", "legato", "humanize"},
                          where);
        MusicInstrument instrument;
        const auto voice = part.find("voice");
        if (voice != part.end() && voice->is_object()) {
            instrument.voice = parseVoiceParams(*voice, where + " voice");
        } else {
            warn(where, "has no \"voice\" object; using a plain sine");
        }
        instrument.echoSend =
            static_cast<float>(readNumber(part, "echoSend", 0.0, 0.0, 1.0, where));
        instrument.reverbSend =
            static_cast<float>(readNumber(part, "reverbSend", 0.0, 0.0, 1.0, where));
        // Taken before the push, when the size equals the index the new instrument will get.
        instrumentIndex_ = static_cast<int>(score_.instruments.size());
        score_.instruments.push_back(instrument);
        // Octaves become a frequency factor: 1 gives 2.0, -1 gives 0.5, and fractions such as 0.5
        // (about 1.414) work too.
        octaveScale_ = std::pow(2.0, readNumber(part, "octave", 0.0, -4.0, 4.0, where));
        legato_ = readNumber(part, "legato", 1.0, 0.05, 4.0, where);
        humanize_ = readNumber(part, "humanize", 0.0, 0.0, 1.0, where);

        const auto play = part.find("play");
        const std::string mode =
            play != part.end() && play->is_string() ? play->get<std::string>() : "";
        if (mode == "chords") {
            buildChords();
        } else if (mode == "bass") {
            buildBass(readHits(part, where, grid_));
        } else if (mode == "arpeggio") {
            buildArpeggio(part, where);
        } else if (mode == "melody") {
            buildMelody(part, where);
        } else if (mode == "hits") {
            buildHits(readHits(part, where, grid_));
        } else {
            warn(where, "\"play\" should be chords, bass, arpeggio, melody or hits; part skipped");
        }
    }

  private:
    double chordBeats() const {
        return static_cast<double>(grid_.barsPerChord) * grid_.beatsPerBar;
    }
    // Integer division groups the bars: with 2 bars per chord, bars 0 and 1 give chord 0, bars 2
    // and 3 give chord 1. The bar must be below loopBars.
    const Chord& chordOfBar(int bar) const {
        return chords_[static_cast<std::size_t>(bar / grid_.barsPerChord)];
    }

    // Every mode places its notes through here. `beat` counts from the start of the loop, not of
    // the bar; a note at or past the loop's end is dropped rather than wrapped, and draws no
    // random number.
    void add(double beat, double freqHz, double lengthBeats, double gain) {
        const int64_t frame = grid_.frameAt(beat);
        if (frame >= grid_.loopFrames) return;
        // Humanize: a small seeded variation of loudness keeps repeated notes from sounding
        // mechanical, and is the same on every run.
        const double variation = 1.0 - humanize_ * rng_.unit();
        // At 72 bpm a beat lasts 0.833 s, so a 2-beat note with legato 0.5 is held for 0.833 s.
        // Legato changes only how long a note is held, never when the next one starts.
        score_.notes.push_back({frame, instrumentIndex_, static_cast<float>(freqHz * octaveScale_),
                                static_cast<float>(lengthBeats * legato_ * grid_.secPerBeat),
                                static_cast<float>(gain * variation)});
    }

    // Holds all notes of a chord for its full span; with 2 bars of 4 beats, chord 3 starts at beat
    // 24.
    void buildChords() {
        for (std::size_t c = 0; c < chords_.size(); ++c) {
            for (double hz : chords_[c].notesHz)
                add(static_cast<double>(c) * chordBeats(), hz, chordBeats(), 1.0);
        }
    }

    // Repeats the same hits in each bar on the root of the chord that bar belongs to.
    void buildBass(const std::vector<Hit>& hits) {
        for (int bar = 0; bar < grid_.loopBars; ++bar) {
            for (const Hit& hit : hits) {
                add(bar * grid_.beatsPerBar + hit.beat, chordOfBar(bar).rootHz, hit.lengthBeats,
                    hit.gain);
            }
        }
    }

    // Uses the voice's own frequency, so unlike the bass these hits ignore the chord changes.
    void buildHits(const std::vector<Hit>& hits) {
        for (int bar = 0; bar < grid_.loopBars; ++bar) {
            for (const Hit& hit : hits) {
                add(bar * grid_.beatsPerBar + hit.beat,
                    score_.instruments[static_cast<std::size_t>(instrumentIndex_)].voice.freqHz,
                    hit.lengthBeats, hit.gain);
            }
        }
    }

    void buildArpeggio(const nlohmann::json& part, const std::string& where) {
        const double stepBeats = readNumber(part, "stepBeats", 0.5, 0.125, 4.0, where);
        // Defaults to the step, so each note lasts until the next step unless the recipe says
        // otherwise.
        const double lengthBeats = readNumber(part, "lengthBeats", stepBeats, 0.05, 16.0, where);
        std::vector<int> pattern;
        const auto list = part.find("pattern");
        if (list != part.end() && list->is_array()) {
            for (const auto& step : *list) {
                // A bad step turns into a rest instead of being left out, so the steps after it
                // keep their place in the rhythm. The integer test also refuses values like 2.5.
                if (step.is_number_integer() && step.get<int>() >= -1 && step.get<int>() < 16) {
                    pattern.push_back(step.get<int>());
                } else {
                    warn(where, "pattern step " + step.dump() + " should be -1 (rest) to 15; rest");
                    pattern.push_back(-1);
                }
            }
        }
        if (pattern.empty()) {
            warn(where, "has no \"pattern\"; rising through the chord");
            pattern = {0, 1, 2, 3};
        }
        // The small addend saves the last step when division lands just under a whole number, as 3
        // / 0.3333333333333334 does. Steps that do not fill the bar leave a gap: 4 / 0.75 gives 5
        // steps and a quarter beat of silence.
        const auto stepsPerBar = static_cast<int>(std::floor(grid_.beatsPerBar / stepBeats + 1e-9));
        for (int bar = 0; bar < grid_.loopBars; ++bar) {
            const Chord& chord = chordOfBar(bar);
            // With three notes, index 4 picks note 4 % 3 = 1 and raises it 4 / 3 = 1 octave.
            const int count = static_cast<int>(chord.notesHz.size());
            for (int step = 0; step < stepsPerBar; ++step) {
                // The step count restarts with the bar, and so does the pattern: three entries
                // over 8 steps play 0 1 2 0 1 2 0 1, then begin again at entry 0.
                const int index = pattern[static_cast<std::size_t>(step) % pattern.size()];
                if (index < 0) continue;
                // Indices past the chord climb into the next octave.
                const double hz = chord.notesHz[static_cast<std::size_t>(index % count)] *
                                  std::pow(2.0, index / count);
                add(bar * grid_.beatsPerBar + step * stepBeats, hz, lengthBeats, 1.0);
            }
        }
    }

    void buildMelody(const nlohmann::json& part, const std::string& where) {
        const auto bars = part.find("bars");
        if (bars == part.end() || !bars->is_array() || bars->empty()) {
            warn(where, "\"bars\" should be a list of bars like \"r:1 F#5:1 A5:2\"; none played");
            return;
        }
        if (static_cast<int>(bars->size()) != grid_.loopBars) {
            warn(where, "has " + std::to_string(bars->size()) + " bars for a loop of " +
                            std::to_string(grid_.loopBars) + "; repeating them to fit");
        }
        // The list wraps when short and is cut when long: 4 bars fill a loop of 8 twice, while of
        // 10 bars the last two are not played.
        for (int bar = 0; bar < grid_.loopBars; ++bar) {
            const nlohmann::json& text = (*bars)[static_cast<std::size_t>(bar) % bars->size()];
            const std::string barWhere = where + " bar " + std::to_string(bar + 1);
            if (!text.is_string()) {
                warn(barWhere, "should be a string; rest");
                continue;
            }
            double beat = 0.0;
            for (const std::string& token : splitWords(text.get<std::string>())) {
                const auto colon = token.find(':');
                double beats = 0.0;
                if (colon != std::string::npos) {
                    // The JSON reader parses numbers the same way whatever the C locale says.
                    const auto number =
                        nlohmann::json::parse(token.substr(colon + 1), nullptr, false);
                    // With exceptions turned off, unreadable text parses to a discarded value that
                    // is not a number, so "A5:" leaves beats at 0 and is refused below.
                    if (number.is_number()) beats = number.get<double>();
                }
                if (colon == std::string::npos || !(beats > 0.0)) {
                    warn(barWhere,
                         "token \"" + token + "\" should be NOTE:beats or r:beats; skipped");
                    // A skipped token takes no time, so the rest of the bar moves earlier and the
                    // length check after the loop will usually report it too.
                    continue;
                }
                const std::string pitch = token.substr(0, colon);
                if (pitch != "r") {
                    add(bar * grid_.beatsPerBar + beat, pitchValueHz(pitch, 440.0, barWhere), beats,
                        1.0);
                }
                // Rests advance the time as well. In "r:1 F#5:1 A5:2" the F#5 falls on beat 1 and
                // the A5 on beat 2 of the bar.
                beat += beats;
            }
            // Only a warning: each bar starts from its own number, so a short or long bar does not
            // shift the next, though a long one overlaps it.
            if (std::fabs(beat - grid_.beatsPerBar) > 1e-6) {
                warn(barWhere, "lasts " + std::to_string(beat) + " beats instead of " +
                                   std::to_string(grid_.beatsPerBar));
            }
        }
    }

    MusicScore& score_;
    const Grid& grid_;
    const std::vector<Chord>& chords_;
    // Seeded while the builder is constructed, before build() adds its instrument, so the size is
    // the number of parts built so far and differs for each. It must stay declared below score_,
    // because members are initialized in declaration order.
    dsp::Rng rng_{dsp::mixSeed(score_.seed, static_cast<uint32_t>(score_.instruments.size()))};
    int instrumentIndex_ = 0;
    double octaveScale_ = 1.0;
    double legato_ = 1.0;
    double humanize_ = 0.0;
};

MusicEffects readEffects(const nlohmann::json& recipe, double secPerBeat) {
    MusicEffects effects;
    const auto echo = recipe.find("echo");
    if (echo != recipe.end() && echo->is_object()) {
        warnUnknownFields(*echo, {"delayBeats", "feedback", "lowpassHz", "return"}, "music echo");
        effects.echoDelaySec =
            readNumber(*echo, "delayBeats", 0.75, 0.05, 4.0, "music echo") * secPerBeat;
        effects.echoFeedback = readNumber(*echo, "feedback", 0.3, 0.0, 0.9, "music echo");
        effects.echoLowpassHz =
            readNumber(*echo, "lowpassHz", 2500.0, 100.0, 20000.0, "music echo");
        effects.echoReturn = readNumber(*echo, "return", 0.5, 0.0, 2.0, "music echo");
    } else {
        // Replaces the struct's fixed half second so that the echo follows the tempo even when the
        // recipe has none: at 72 bpm it is 0.625 s.
        effects.echoDelaySec = 0.75 * secPerBeat;
    }
    const auto reverb = recipe.find("reverb");
    if (reverb != recipe.end() && reverb->is_object()) {
        warnUnknownFields(*reverb, {"size", "damping", "return"}, "music reverb");
        effects.reverbSize = readNumber(*reverb, "size", 0.8, 0.0, 1.0, "music reverb");
        effects.reverbDamping = readNumber(*reverb, "damping", 0.4, 0.0, 1.0, "music reverb");
        effects.reverbReturn = readNumber(*reverb, "return", 0.5, 0.0, 2.0, "music reverb");
    }
    return effects;
}

}  // namespace

// Each early return leaves the notes empty, so usable() is false whether or not loopFrames was
// already set.
MusicScore parseMusicScore(const nlohmann::json& recipe, int sampleRate) {
    MusicScore score;
    if (!recipe.is_object()) {
        logError("sounds: music: recipe should be an object; the music is silent");
        return score;
    }
    warnUnknownFields(
        recipe,
        {"bpm", "beatsPerBar", "barsPerChord", "gain", "seed", "chords", "parts", "echo", "reverb"},
        "music");
    const std::vector<Chord> chords = readChords(recipe);
    if (chords.empty()) {
        logError("sounds: music: \"chords\" should be a non-empty list; the music is silent");
        return score;
    }
    const double bpm = readNumber(recipe, "bpm", 72.0, 30.0, 240.0, "music");
    Grid grid;
    grid.secPerBeat = 60.0 / bpm;
    grid.framesPerBeat = grid.secPerBeat * sampleRate;
    // The cast drops fractions after clamping: 3.7 beats become 3.
    grid.beatsPerBar = static_cast<int>(readNumber(recipe, "beatsPerBar", 4, 2, 12, "music"));
    grid.barsPerChord = static_cast<int>(readNumber(recipe, "barsPerChord", 2, 1, 16, "music"));
    grid.loopBars = static_cast<int>(chords.size()) * grid.barsPerChord;
    // Goes through the same rounding as the notes, so both agree on where the loop ends. Four
    // chords of 2 bars of 4 beats at 72 bpm and 44100 Hz make 32 * 36750 = 1176000 frames.
    grid.loopFrames = grid.frameAt(static_cast<double>(grid.loopBars) * grid.beatsPerBar);

    score.loopFrames = grid.loopFrames;
    score.gain = readNumber(recipe, "gain", 0.8, 0.0, 4.0, "music");
    // The upper bound is the largest uint32_t, which keeps the cast defined. Builders read the
    // seed on construction, so it has to be set before the parts loop.
    score.seed = static_cast<uint32_t>(readNumber(recipe, "seed", 1, 0, 4294967295.0, "music"));
    score.effects = readEffects(recipe, grid.secPerBeat);

    const auto parts = recipe.find("parts");
    if (parts == recipe.end() || !parts->is_array()) {
        logError("sounds: music: \"parts\" should be a list; the music is silent");
        return score;
    }
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const std::string where = "music part " + std::to_string(i + 1);
        if (!(*parts)[i].is_object()) {
            warn(where, "should be an object; skipped");
            continue;
        }
        PartBuilder(score, grid, chords).build((*parts)[i], where);
    }
    // Stable, so notes that share a frame stay in part order and the score comes out the same on
    // every run.
    std::stable_sort(
        score.notes.begin(), score.notes.end(),
        [](const MusicNote& a, const MusicNote& b) { return a.startFrame < b.startFrame; });
    if (score.notes.empty()) logError("sounds: music: no part plays a note; the music is silent");
    return score;
}

}  // namespace platform
