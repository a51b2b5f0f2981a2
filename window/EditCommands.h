#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Bitmap.h"
#include "inventory/InstalledApps.h"
#include "window/MainWindowCore.h"

// The strings of a file's version resource that a row added by hand uses.
struct TFileVersionStrings {
  std::u16string ProductVersion, FileVersion, CompanyName, LegalCopyright, FileDescription;
};

// What the editing commands ask of the window and the machine beyond
// IMainWindowView: the grid's own operations, the file dialogs, files, icons and
// the applications' own routines.
class IEditView {
public:
  virtual ~IEditView() = default;
  virtual void FocusGrid() = 0;
  // Starts in-place editing of the grid's focused cell.
  virtual void EditFocusedCell() = 0;
  // The selected rows one step up or down, together.
  virtual void MoveSelectedRows(bool up) = 0;
  virtual void ShowRow(int row) = 0;
  virtual void ScrollToTop() = 0;

  // The open dialogs; empty when the user cancels.
  virtual std::u16string ChooseFileToAdd() = 0;
  virtual std::u16string ChooseCompareFile(const std::u16string& initialName) = 0;

  virtual bool IsFolder(const std::u16string& path) = 0;
  virtual bool IsFile(const std::u16string& path) = 0;
  // The target path of a shortcut (also an installer-advertised one);
  // empty when it cannot be resolved.
  virtual std::u16string ShortcutTarget(const std::u16string& shortcut) = 0;
  virtual TFileVersionStrings VersionStrings(const std::u16string& file) = 0;
  // The icon of a row added by hand: the first icon of the target, the
  // folder icon, else the system's icon for a file of that name and type.
  virtual TBitmap AddedRowIcon(const std::u16string& target) = 0;
  // The icon of a compared-in row from its program reference; nothing when
  // the path names neither a file nor a folder.
  virtual std::optional<TBitmap> ComparedRowIcon(const std::u16string& path, int index) = 0;
  // Advances the busy picture by hand while a long command holds the thread.
  virtual void StepBusyPicture() = 0;

  // Starts an application's own routine, found by its row key, and
  // returns; `ended` runs on the window's thread once the routine has
  // ended (not at all when the window is gone by then).
  virtual void StartApplicationRoutine(const std::u16string& key, TApplicationRoutine routine,
                                       std::function<void(const TRoutineOutcome&)> ended) = 0;
};

// What a path adds: the row's name, version and company, and the target
// its icon and "イメージ" value come from.
struct TEntryDescription {
  std::u16string Name, Version, Company, Target;
  bool Exists = false;
};
TEntryDescription DescribeEntry(IEditView& files, const std::u16string& path);

// The picture of a compared-in row whose program is gone: a grey square,
// black border, silver cross.
TBitmap MissingProgramPicture();

// The main list's editing commands: select all, remove, rename, move, row
// numbers, add from files and drops, compare with a CSV file, and the
// applications' own modify and uninstall routines. Binds itself to the
// core's commands.
class TListEditor {
public:
  TListEditor(TMainWindowCore& core, IEditView& edit);

  void SelectAll();
  void RemoveSelected();
  void Rename();
  void Move(bool up);
  // Runs after the command toggled its check state.
  void ToggleRowNumbers();
  // Removes the first row whose row key is exactly key; none: nothing.
  void RemoveRowByKey(const std::u16string& key);
  void AddFromFile();
  void AddDropped(const std::vector<std::u16string>& paths);
  void Compare();
  // Merges a CSV file into the list; throws when it cannot be read.
  void CompareWith(const std::u16string& path);
  // The focused row's application, when its row offers that routine: the
  // routine starts and the command returns; the list refuses the other
  // commands until it has ended.
  void RunApplicationAction(TApplicationRoutine routine);

private:
  void Changed();
  int FindListed(const TEntryDescription& entry) const;
  void AddEntry(const TEntryDescription& entry, const TMachineValues& machine);
  void SelectOnly(int row);
  // The list ready again after an application's routine, and its row gone
  // when the application has gone.
  void RoutineEnded(const std::u16string& key, const std::u16string& name, const TRoutineOutcome& outcome);

  TMainWindowCore& core_;
  IEditView& edit_;
};
