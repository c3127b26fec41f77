/*
 * Writes a statistics row's number into the label that its kind selects. Both FillStats overloads
 * go through NumberLabel and Write, so a label that is not wired, or an unknown kind, leaves the
 * row unchanged.
 */
#include "eggs/Stat.h"

#include <string>

#include "core/ShortNumber.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

void Write(Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// Special and Currency rows also answer with the merged name label; they have no name label of
// their own.
Text* Stat::NameLabel() const { return myStat == Statistic::Bought ? dinoNameBoughtText : dinoNameMergedText; }

Text* Stat::NumberLabel() const {
  switch (myStat) {
    case Statistic::Bought: return statNumberBoughtText;
    case Statistic::Merged: return statNumberMergedText;
    case Statistic::Special:
    case Statistic::Currency: return statNumberSpecialEggText;
  }
  return nullptr;
}

void Stat::FillStats(int n) { Write(NumberLabel(), std::to_string(n)); }

void Stat::FillStats(float x) {
  const Locale& l = engine().locale;
  if (myStat != Statistic::Currency)
    Write(NumberLabel(), numtext::General(x, l));
  else
    // Every figure while they fit the row; the short format from a billion on.
    Write(NumberLabel(), x < 1e9f ? numtext::Grouped(x, l) : ShortPrice(x));
}

void Stat::Reflect(Reflector& r) {
  r.Field("myStat", myStat);
  r.Ref("dinoNameBoughtText", dinoNameBoughtText);
  r.Ref("statNumberBoughtText", statNumberBoughtText);
  r.Ref("dinoNameMergedText", dinoNameMergedText);
  r.Ref("statNumberMergedText", statNumberMergedText);
  r.Ref("statNumberSpecialEggText", statNumberSpecialEggText);
  // The cast picks the int overload, so the float one cannot be run by this name.
  r.Op("FillStats", this, static_cast<void (Stat::*)(int)>(&Stat::FillStats));
}

}  // namespace qt
