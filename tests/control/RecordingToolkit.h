/*
 * Each override passes its call to the fake, which holds the real state and gives the answers; a
 * call that changes something first adds a line of text to one shared log, while queries leave no
 * trace. Drawing goes through a second layer: Pic hands out a wrapper around the fake's picture,
 * and the wrapper writes to the same log, so window steps and drawings stand in one sequence. A
 * test runs the program against this object, then searches the log by whole entry or by prefix and
 * compares positions.
 */
#pragma once
// A toolkit that passes every call on to the fake toolkit and keeps a log of the calls that
// change something (windows shown, moved or closed, captions, timers, drawings), so that a
// test can check the order of the program's steps: "ShowWindow frmTrace",
// "Clear frmTrace.picMap", "Draw frm3DZoom.pic3DZoom", "Timer frmParameter.tmrTrace=1".
// Consecutive drawing calls on one picture are logged once.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "ui/Toolkit.h"

namespace n4::control_test {

// The picture wrappers keep a reference back to this object, so it must stay where it is while any
// of them is in use.
class RecordingToolkit final : public ui::Toolkit {
 public:
  // The fake is borrowed, not owned, and must outlive this object.
  explicit RecordingToolkit(fake::FakeToolkit& fake) : fake_(fake) {}

  // Open to tests, which may also clear it between steps; after a clear, the next drawing call is
  // logged again even if it continues a run.
  std::vector<std::string> log;

  // Position of the first log entry equal to `entry` at or after `from`; log.size() when none.
  size_t Find(const std::string& entry, size_t from = 0) const {
    // The clamp keeps a start beyond the end legal: with 3 entries and from = 5, the search begins
    // at the end and gives 3, the "none" answer. To find a later repeat, pass the previous result
    // plus one.
    auto it = std::find(log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end(), entry);
    return static_cast<size_t>(it - log.begin());
  }
  // The whole entry must match, including any "=value" or coordinates at its end; use HasPrefix
  // when those don't matter.
  bool Has(const std::string& entry) const { return Find(entry) < log.size(); }
  // Whether any entry begins with `prefix`.
  bool HasPrefix(const std::string& prefix) const {
    // rfind with position 0 tests the start of the entry alone. An empty prefix matches any entry,
    // so it asks whether the log has anything in it.
    return std::any_of(log.begin(), log.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }

  void SetEventSink(ui::EventSink sink) override { fake_.SetEventSink(std::move(sink)); }
  void ShowWindow(const std::string& w) override {
    // Logged before it is passed on, here and in the other calls, so anything logged while the
    // fake handles the call comes after its cause.
    Log("ShowWindow " + w);
    fake_.ShowWindow(w);
  }
  void CloseWindow(const std::string& w) override {
    // The dot in the prefix below keeps a window such as frm3D from taking the pictures of
    // frm3DZoom. A reference got earlier from Pic for this window is dangling after this call.
    Log("CloseWindow " + w);
    // The pictures of a closed window go with it.
    for (auto it = pictures_.begin(); it != pictures_.end();)
      it = it->first.rfind(w + ".", 0) == 0 ? pictures_.erase(it) : std::next(it);
    fake_.CloseWindow(w);
  }
  bool WindowExists(const std::string& w) const override { return fake_.WindowExists(w); }
  bool IsVisible(const std::string& w) override { return fake_.IsVisible(w); }
  ui::WindowState GetWindowState(const std::string& w) override { return fake_.GetWindowState(w); }
  void SetWindowState(const std::string& w, ui::WindowState s) override {
    Log("SetWindowState " + w);
    fake_.SetWindowState(w, s);
  }
  int WindowLeft(const std::string& w) override { return fake_.WindowLeft(w); }
  int WindowTop(const std::string& w) override { return fake_.WindowTop(w); }
  int WindowWidth(const std::string& w) override { return fake_.WindowWidth(w); }
  int WindowHeight(const std::string& w) override { return fake_.WindowHeight(w); }
  void MoveWindow(const std::string& w, int left, int top) override {
    Log("MoveWindow " + w + " " + std::to_string(left) + "," + std::to_string(top));
    fake_.MoveWindow(w, left, top);
  }
  void ResizeWindow(const std::string& w, int width, int height) override {
    // The size is not in the entry; a test that needs it must ask the fake.
    Log("ResizeWindow " + w);
    fake_.ResizeWindow(w, width, height);
  }
  void SetFocus(const std::string& w) override {
    Log("SetFocus " + w);
    fake_.SetFocus(w);
  }
  void RaiseWindow(const std::string& w) override {
    Log("RaiseWindow " + w);
    fake_.RaiseWindow(w);
  }
  ui::Area AvailableArea(const std::string& w) override { return fake_.AvailableArea(w); }
  void EndProgram() override {
    Log("EndProgram");
    fake_.EndProgram();
  }

  void SetCaption(const std::string& w, const std::string& c, const std::string& text) override {
    Log("SetCaption " + w + "." + c + "=" + text);
    fake_.SetCaption(w, c, text);
  }
  std::string Caption(const std::string& w, const std::string& c) override { return fake_.Caption(w, c); }
  std::string GetText(const std::string& w, const std::string& c) override { return fake_.GetText(w, c); }
  void SetText(const std::string& w, const std::string& c, const std::string& text) override {
    // Unlike a caption, the text is left out of the entry, so setting two different texts gives
    // two equal entries.
    Log("SetText " + w + "." + c);
    fake_.SetText(w, c, text);
  }
  int IsChecked(const std::string& w, const std::string& c) override { return fake_.IsChecked(w, c); }
  void SetChecked(const std::string& w, const std::string& c, bool checked) override {
    Log("SetChecked " + w + "." + c);
    fake_.SetChecked(w, c, checked);
  }
  bool IsSelected(const std::string& w, const std::string& c) override { return fake_.IsSelected(w, c); }
  void SetSelected(const std::string& w, const std::string& c) override {
    Log("SetSelected " + w + "." + c);
    fake_.SetSelected(w, c);
  }
  int ScrollValue(const std::string& w, const std::string& c) override { return fake_.ScrollValue(w, c); }
  void SetScrollValue(const std::string& w, const std::string& c, int value) override {
    Log("SetScrollValue " + w + "." + c + "=" + std::to_string(value));
    fake_.SetScrollValue(w, c, value);
  }
  void AddListItem(const std::string& w, const std::string& c, const std::string& text) override {
    Log("AddListItem " + w + "." + c);
    fake_.AddListItem(w, c, text);
  }
  void AddListItems(const std::string& w, const std::string& c, const std::vector<std::string>& texts) override {
    // One entry for the whole batch, however many texts it holds.
    Log("AddListItems " + w + "." + c);
    fake_.AddListItems(w, c, texts);
  }
  void ClearList(const std::string& w, const std::string& c) override {
    Log("ClearList " + w + "." + c);
    fake_.ClearList(w, c);
  }
  int ListCount(const std::string& w, const std::string& c) override { return fake_.ListCount(w, c); }
  std::string ListItem(const std::string& w, const std::string& c, int index) override {
    return fake_.ListItem(w, c, index);
  }
  void SetListText(const std::string& w, const std::string& c, const std::string& text) override {
    Log("SetListText " + w + "." + c + "=" + text);
    fake_.SetListText(w, c, text);
  }
  int SelectedIndex(const std::string& w, const std::string& c) override { return fake_.SelectedIndex(w, c); }
  void SetSelectedIndex(const std::string& w, const std::string& c, int index) override {
    Log("SetSelectedIndex " + w + "." + c);
    fake_.SetSelectedIndex(w, c, index);
  }
  void SetEnabled(const std::string& w, const std::string& c, bool enabled) override {
    Log("SetEnabled " + w + "." + c + "=" + (enabled ? "1" : "0"));
    fake_.SetEnabled(w, c, enabled);
  }
  bool IsEnabled(const std::string& w, const std::string& c) override { return fake_.IsEnabled(w, c); }
  void SetDefaultButton(const std::string& w, const std::string& c) override {
    Log("SetDefaultButton " + w + "." + c);
    fake_.SetDefaultButton(w, c);
  }
  std::string DefaultButton(const std::string& w) override { return fake_.DefaultButton(w); }

  // The reference stays good until the window is closed or the fake gives another picture under
  // this name; wrapping further pictures doesn't move it.
  ui::Picture& Pic(const std::string& w, const std::string& c) override {
    const std::string key = w + "." + c;
    ui::Picture& inner = fake_.Pic(w, c);
    auto& slot = pictures_[key];
    // A new slot is null, so that is tested before the wrapper is read. Comparing addresses
    // catches a picture the fake has replaced, which the old wrapper would go on drawing to.
    if (!slot || &slot->inner != &inner) slot = std::make_unique<LoggingPicture>(*this, key, inner);
    return *slot;
  }
  // Markers are handed out unwrapped, so what is done to them does not show in the log.
  ui::Marker& Mark(const std::string& w, const std::string& c) override { return fake_.Mark(w, c); }

  void SetTimerInterval(const std::string& w, const std::string& c, int ms) override {
    Log("Interval " + w + "." + c + "=" + std::to_string(ms));
    fake_.SetTimerInterval(w, c, ms);
  }
  int TimerInterval(const std::string& w, const std::string& c) override { return fake_.TimerInterval(w, c); }
  void SetTimerEnabled(const std::string& w, const std::string& c, bool enabled) override {
    Log("Timer " + w + "." + c + "=" + (enabled ? "1" : "0"));
    fake_.SetTimerEnabled(w, c, enabled);
  }
  bool TimerEnabled(const std::string& w, const std::string& c) override { return fake_.TimerEnabled(w, c); }

  void SetContextMenu(const std::string& w, const std::vector<ui::MenuItem>& items) override {
    Log("SetContextMenu " + w);
    fake_.SetContextMenu(w, items);
  }
  void MessageBox(const std::string& text, ui::Icon icon, const std::string& title) override {
    Log("MessageBox " + text);
    fake_.MessageBox(text, icon, title);
  }
  bool Launch(const std::string& program, const std::vector<std::string>& args, ui::WindowMode mode) override {
    // The arguments and window mode are not logged; the result is the fake's.
    Log("Launch " + program);
    return fake_.Launch(program, args, mode);
  }
  bool OpenDocument(const std::string& path) override {
    Log("OpenDocument " + path);
    return fake_.OpenDocument(path);
  }

 private:
  // Just the last entry is compared: drawings on A, A, B, A leave three entries. Repeats of other
  // calls are kept, and one of them between two drawings starts a new run.
  void Log(const std::string& entry) {
    // Drawing calls come in runs; one entry stands for a run on one picture.
    if (entry.rfind("Draw ", 0) == 0 && !log.empty() && log.back() == entry) return;
    log.push_back(entry);
  }

  // Being nested, it may call the owner's private Log.
  class LoggingPicture final : public ui::Picture {
   public:
    LoggingPicture(RecordingToolkit& owner, std::string key, ui::Picture& picture)
        : inner(picture), owner_(owner), key_(std::move(key)) {}
    void ClearPicture() override {
      owner_.Log("Clear " + key_);
      inner.ClearPicture();
    }
    void DrawDot(double x, double y, ui::Rgb colour) override {
      // Dots, lines and circles share this entry, so a mixed drawing on one picture is still one
      // run.
      owner_.Log("Draw " + key_);
      inner.DrawDot(x, y, colour);
    }
    void DrawLine(double x1, double y1, double x2, double y2, ui::Rgb colour) override {
      owner_.Log("Draw " + key_);
      inner.DrawLine(x1, y1, x2, y2, colour);
    }
    // Not logged, so a colour change between two circles doesn't split their run.
    void SetFillColour(ui::Rgb colour) override { inner.SetFillColour(colour); }
    void DrawCircle(double x, double y, double r, ui::Rgb colour) override {
      owner_.Log("Draw " + key_);
      inner.DrawCircle(x, y, r, colour);
    }
    void RefreshPicture() override { inner.RefreshPicture(); }
    void SetToolTip(const std::string& text) override { inner.SetToolTip(text); }
    std::string ToolTip() const override { return inner.ToolTip(); }
    int PictureWidth() const override { return inner.PictureWidth(); }
    int PictureHeight() const override { return inner.PictureHeight(); }

    // Public so that Pic can compare its address with the fake's current picture.
    ui::Picture& inner;

   private:
    RecordingToolkit& owner_;
    std::string key_;
  };

  fake::FakeToolkit& fake_;
  // Keyed "window.control", the form CloseWindow's prefix test relies on.
  std::map<std::string, std::unique_ptr<LoggingPicture>> pictures_;
};

}  // namespace n4::control_test
