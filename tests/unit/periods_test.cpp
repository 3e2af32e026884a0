// Note periods in both frequency tables, and the notes and finetunes that reach them from a cell.
#include "playback_fixture.h"

#include "periods.h"

#include <gtest/gtest.h>

using namespace tarvolin;
using fixture::Playback;

namespace {

struct PeriodCase {
    std::int32_t note;
    std::int32_t finetune;
    std::int32_t period;
};

// The linear cases fit a period of 7680 at note 0, falling 64 per note, with finetune halved and
// truncated toward zero. For example, note 48 with finetune 127 gives 4608 - 63 = 4545, finetune
// -1 changes nothing, and finetune -3 gives 4609.
TEST(Periods, Linear) {
    const PeriodCase cases[] = {{48, 0, 4608},  {48, 127, 4545}, {48, -128, 4672}, {48, -1, 4608},
                                {48, -3, 4609}, {0, 0, 7680},    {119, 0, 64},     {95, 1, 1600}};
    for (const PeriodCase& c : cases)
        EXPECT_EQ(linearPeriod(c.note, c.finetune), c.period)
            << "note " << c.note << " finetune " << c.finetune;
}

// Amiga periods halve each octave: note 48 gives 1712, note 60 gives 856, and note 0 gives 16 ×
// 1712 = 27392. They shrink to 13 at note 132, and note 255 gives 0.
TEST(Periods, Amiga) {
    const PeriodCase cases[] = {
        {48, 0, 1712},  {0, 0, 27392},    {95, 0, 113},    {131, 0, 14},
        {132, 0, 13},   {60, 0, 856},     {48, 127, 1616}, {48, -128, 1813},
        {48, -1, 1712}, {0, -128, 28930}, {95, 64, 110},   {255, 0, 0},
    };
    for (const PeriodCase& c : cases)
        EXPECT_EQ(amigaPeriod(c.note, c.finetune), c.period)
            << "note " << c.note << " finetune " << c.finetune;
}

// Raising the finetune never raises the period. Its ends stay between the neighbouring notes: -128
// is no higher than the note below at finetune 0, and 127 is no lower than the note above.
TEST(Periods, AmigaFinetuneMovesMonotonicallyTowardTheNeighbours) {
    // The note runs over 1..119 so that both note - 1 and note + 1 are valid notes.
    for (std::int32_t note = 1; note < 120; ++note) {
        for (std::int32_t f = -128; f < 127; ++f)
            ASSERT_GE(amigaPeriod(note, f), amigaPeriod(note, f + 1)) << note << " " << f;
        EXPECT_LE(amigaPeriod(note, -128), amigaPeriod(note - 1, 0));
        EXPECT_GE(amigaPeriod(note, 127), amigaPeriod(note + 1, 0));
    }
}

struct CellNoteCase {
    const char* what;
    bool linear;
    const char* note;
    std::int8_t relativeNote;
    std::int8_t finetune;
    std::uint8_t realNote;
    std::int32_t period;
};

class NoteFromCell : public testing::TestWithParam<CellNoteCase> {};

TEST_P(NoteFromCell, AddsTheRelativeNoteAndFinetune) {
    const CellNoteCase& c = GetParam();
    // The last argument chooses the linear or the Amiga table for each case.
    xmw::Module m = fixture::singlePattern(1, 2, 6, c.linear);
    m.instruments[0].samples[0].relativeNote = c.relativeNote;
    m.instruments[0].samples[0].finetune = c.finetune;
    // The note is given as text such as "C-4", and instrument 1 selects the sample whose relative
    // note and finetune were just set.
    m.patterns[0].at(0, 0) = {xmw::note(c.note), 1, 0, 0, 0};
    Playback play(m);
    play.tick();
    const Channel& ch = Playback::channel(0);
    // realNote is the cell's note plus relativeNote, kept in 8 bits. C-0 (0) with -60 wraps to
    // 196, and the linear period 7680 - 196 × 64 = -4864 goes negative.
    EXPECT_EQ(ch.realNote, c.realNote);
    EXPECT_EQ(ch.notePeriod, c.period);
    // On the trigger tick nothing has yet moved the period away from the note's own period.
    EXPECT_EQ(ch.period, c.period);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoteFromCell,
    testing::Values(CellNoteCase{"linear C-4", true, "C-4", 0, 0, 48, 4608},
                    CellNoteCase{"linear an octave up", true, "C-4", 12, 0, 60, 3840},
                    CellNoteCase{"linear finetune", true, "C-4", 0, -3, 48, 4609},
                    CellNoteCase{"linear note wraps in 8 bits", true, "C-0", -60, 0, 196, -4864},
                    CellNoteCase{"amiga C-4", false, "C-4", 0, 0, 48, 1712},
                    CellNoteCase{"amiga finetune", false, "C-4", 0, 127, 48, 1616},
                    CellNoteCase{"amiga bottom note below", false, "C-0", 0, -128, 0, 28930}),
    fixture::caseName<CellNoteCase>);

} // namespace
