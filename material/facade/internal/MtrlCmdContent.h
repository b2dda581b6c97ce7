#pragma once
// Changes of a dialogue's content: its target-language and native-language
// text (command types 4 and 5) and bitmap number (types 6 and 7). Repeated
// changes of the same kind on the same dialogue merge. See MtrlCommands.h.

#include <QString>

#include "material/facade/internal/MtrlCommands.h"

namespace NmMtrlInfoV2 {

// One value V of dialogue dilg, read and written through Get and Set.
template <class V>
struct SCmdDilgValue : SCommand {
  void Apply(const SCmdContext& ctx) override { Set(ctx, newValue); }
  void TakeBack(const SCmdContext& ctx) const override { Set(ctx, oldValue); }
  // The dialogue's begin as it is now.
  int GetCurMs(const SCmdContext& ctx) const override { return ctx.Dilgs().getDilgBeginMs(dilg); }
  bool IsSameTarget(const SCommand& next) const override {
    return next.type == type && static_cast<const SCmdDilgValue&>(next).dilg == dilg;
  }

  // Records the old value on the first change, then sets value.
  void Change(const SCmdContext& ctx, const V& value) {
    if (!oldTaken) {
      oldTaken = true;
      oldValue = Get(ctx);
    }
    newValue = value;
    Set(ctx, value);
  }

  int dilg;
  bool oldTaken = false;
  V oldValue{};
  V newValue{};

 protected:
  SCmdDilgValue(int t, int i) : SCommand(t), dilg(i) {}
  virtual V Get(const SCmdContext& ctx) const = 0;
  virtual void Set(const SCmdContext& ctx, const V& value) const = 0;
};

struct SCmdOrigText final : SCmdDilgValue<QString> {
  explicit SCmdOrigText(int i) : SCmdDilgValue(kCmd_OrigText, i) {}
  const char* Name() const override { return "OrigTxt"; }

 protected:
  QString Get(const SCmdContext& ctx) const override { return ctx.Dilgs().getDilgOrigTxt(dilg); }
  void Set(const SCmdContext& ctx, const QString& v) const override { ctx.Dilgs().setDilgOrigTxt(dilg, v); }
};

struct SCmdTranText final : SCmdDilgValue<QString> {
  explicit SCmdTranText(int i) : SCmdDilgValue(kCmd_TranText, i) {}
  const char* Name() const override { return "TranTxt"; }

 protected:
  QString Get(const SCmdContext& ctx) const override { return ctx.Dilgs().getDilgTranTxt(dilg); }
  void Set(const SCmdContext& ctx, const QString& v) const override { ctx.Dilgs().setDilgTranTxt(dilg, v); }
};

struct SCmdOrigBtmpIndx final : SCmdDilgValue<int> {
  explicit SCmdOrigBtmpIndx(int i) : SCmdDilgValue(kCmd_OrigBtmpIndx, i) {}
  const char* Name() const override { return "OrigBmpIdx"; }

 protected:
  int Get(const SCmdContext& ctx) const override { return ctx.Dilgs().getDilgOrigBitmapIndx(dilg); }
  void Set(const SCmdContext& ctx, const int& v) const override {
    ctx.Dilgs().setDilgOrigBitmapIndx(dilg, v);
  }
};

struct SCmdTranBtmpIndx final : SCmdDilgValue<int> {
  explicit SCmdTranBtmpIndx(int i) : SCmdDilgValue(kCmd_TranBtmpIndx, i) {}
  const char* Name() const override { return "TranBmpIdx"; }

 protected:
  int Get(const SCmdContext& ctx) const override { return ctx.Dilgs().getDilgTranBitmapIndx(dilg); }
  void Set(const SCmdContext& ctx, const int& v) const override {
    ctx.Dilgs().setDilgTranBitmapIndx(dilg, v);
  }
};

}  // namespace NmMtrlInfoV2
