// Completion of a puzzle and the three records: the clock stops, a faster
// solve of a preset difficulty becomes its record, the message is shown once
// and the game celebrates. Also the "Reset Records" and "Show Records"
// messages.
//
// Every message follows one pattern: set StatusText, draw once, clear it
// without drawing, so it stays on screen until the next drawing.
#include "feedback/completion.h"

#include <string>

#include "core/difficulty.h"
#include "core/lock.h"
#include "core/state.h"
#include "core/texts.h"
#include "platform/audio.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "view/board.h"

namespace {

// Record time of a preset, in ticks.
int32_t& RecordOf(const Difficulty& difficulty) {
  switch (difficulty.circleCount) {
    case 5: return Game.RecordEasy;
    case 8: return Game.RecordMedium;
    default: return Game.RecordHard;
  }
}

// "Reset Records" sets every record to 2500 s, above the 1000 s of a fresh
// installation, so that any later solve under 2500 s is a record.
constexpr int32_t ResetRecordTicks = 10000;

// The message stays on screen until the next drawing, whatever causes it.
void ClearMessage() {
  GameGuard guard(GameLock());
  Game.StatusText.clear();
}

}  // namespace

void CELEBRAT() {
  std::u16string sentence;
  bool celebrate = false;
  {
    GameGuard guard(GameLock());
    TimerStop(ID_TIMER);

    bool newRecord = false;
    std::string recordText;
    if (Game.ShowTime != 0) {
      if (const Difficulty* difficulty = DifficultyFor(Game.CircleCount)) {
        int32_t& record = RecordOf(*difficulty);
        if (Game.Ticks < record) {
          record = Game.Ticks;
          newRecord = true;
          recordText = difficulty->recordLabel + TimeText(record);
        }
      }
    }

    Game.StatusText = "Graph solved!" + recordText;
    DRAWGAME();

    Game.SpeechText = u"Congratulations - you solved the Graph ";
    Game.SpeechText += newRecord ? u"and set a new record!" : u"!";
    sentence = Game.SpeechText;
    celebrate = Game.Celebrate != 0;
  }

  // The sound plays to its end (two seconds) without the lock, so a solve
  // worker is not held up by it.
  if (celebrate) {
    SoundPlayWinner();
    VoiceSpeak(sentence);
  }
  ClearMessage();
}

void RESETREC() {
  {
    GameGuard guard(GameLock());
    Game.RecordEasy = ResetRecordTicks;
    Game.RecordMedium = ResetRecordTicks;
    Game.RecordHard = ResetRecordTicks;
    Game.StatusText = "Records reset!";
    DRAWGAME();
  }
  SystemBeep();
  SystemBeep();
  ClearMessage();
}

void SHOWRECO() {
  {
    GameGuard guard(GameLock());
    Game.StatusText = "Records: E-" + TimeText(Game.RecordEasy) + " M-" +
                      TimeText(Game.RecordMedium) + " H-" + TimeText(Game.RecordHard);
    DRAWGAME();
  }
  SystemBeep();
  SystemBeep();
  ClearMessage();
}
