#include "window/CommandTable.h"

const std::vector<TCommandSpec>& CommandSpecs() {
  static const std::vector<TCommandSpec> specs = {
      {cid::ProgramsAndFeatures, u"actProgramsAndFeatures", u"プログラムの追加と削除(&A)", u"プログラムの追加と削除", {}, img::ProgramsAndFeatures, false, true},
      {cid::SaveAs, u"actSaveAs", u"名前を付けて保存(&A)...", u"名前を付けて保存", {}, img::Save, false, true},
      {cid::Preview, u"actPreview", u"印刷プレビュー(&V)", u"印刷プレビュー", {}, img::Preview, false, true},
      {cid::Copy, u"actCopy", u"コピー(&C)", u"コピー", {}, img::Copy, false, true},
      {cid::ShowUpdates, u"actShowUpdates", u"更新プログラムを表示する(&D)", u"更新プログラムを表示する", {}, -1, true, true},
      {cid::AllColumnsView, u"actAllColumnsView", u"すべての列を表示(&W)", u"すべての列を表示", {}, -1, true, true, 1},
      {cid::Refresh, u"actRefresh", u"最新の情報に更新(&R)", u"最新の情報に更新", {}, img::Refresh, false, true},
      {cid::Exit, u"actExit", u"終了(&X)", u"終了", {}, img::Exit, false, true},
      {cid::SelectAll, u"actSelectAll", u"すべて選択(&A)", u"", {'A', true}, -1, false, true},
      {cid::RemoveFromList, u"actRemoveFromList", u"一覧リストから削除(&R)", u"", {vk::Delete, false, true}, -1, false, true},
      {cid::Rename, u"actRename", u"表示名の変更(&M)", u"", {vk::F2}, -1, false, true},
      {cid::AddFromFile, u"actAddFromFile", u"ショートカットなどから追加(&S)", u"", {}, -1, false, true},
      {cid::MoveUp, u"actMoveUp", u"↑上に移動(&U)", u"", {vk::Up, true}, -1, false, true},
      {cid::MoveDown, u"actMoveDown", u"↓下に移動(&O)", u"", {vk::Down, true}, -1, false, true},
      {cid::Compare, u"actCompare", u"比較(&C)...", u"", {}, -1, false, true},
      {cid::RunModify, u"actRunModify", u"変更", u"", {}, -1, false, false},
      {cid::RunUninstall, u"actRunUninstall", u"削除", u"", {}, -1, false, false},
      {cid::RunModifyOrUninstall, u"actRunModifyOrUninstall", u"変更と削除", u"", {}, -1, false, false},
      {cid::SimpleView, u"actSimpleView", u"簡素に表示(&K)", u"", {}, -1, true, true, 1},
      {cid::CustomView, u"actCustomView", u"詳細表示の設定(&C)...", u"", {}, -1, false, true, 1},
      {cid::RowNumbers, u"actRowNumbers", u"行番号を表示する(&N)", u"", {}, -1, true, true},
      {cid::AllUsers, u"actAllUsers", u"すべてのユーザーのプログラムを表示する(&U)", u"すべてのユーザーのプログラムを表示する", {}, -1, true, true},
      {cid::OtherWindows, u"actOtherWindows", u"別の Windows のプログラムを表示(&W)...", u"別の Windows のプログラムを表示", {}, -1, false, true},
      {cid::HelpContents, u"actHelpContents", u"duza ヘルプ(&C)", u"", {}, img::Help, false, true},
      {cid::About, u"actAbout", u"バージョン情報(&A)", u"", {}, -1, false, true},
  };
  return specs;
}

const std::vector<TMenuSpec>& MainMenuSpec() {
  using namespace cid;
  static const std::vector<TMenuSpec> menus = {
      {u"ファイル(&F)", {SaveAs, Compare, 0, OtherWindows, 0, Preview, 0, Exit}},
      {u"編集(&E)", {Copy, 0, RunModify, RunUninstall, RunModifyOrUninstall, 0, AddFromFile, MoveUp, MoveDown, 0, SelectAll, RemoveFromList, 0, Rename}},
      {u"表示(&V)", {ShowUpdates, RowNumbers, AllUsers, 0, AllColumnsView, SimpleView, CustomView, 0, ProgramsAndFeatures, 0, Refresh}},
      {u"ヘルプ(&H)", {HelpContents, 0, About}},
  };
  return menus;
}

const std::vector<int>& PopupMenuSpec() {
  using namespace cid;
  static const std::vector<int> entries = {RunModify, RunUninstall, RunModifyOrUninstall, 0, AddFromFile, MoveUp, MoveDown, 0, SelectAll, RemoveFromList, 0, Rename};
  return entries;
}

const std::vector<int>& ToolBarSpec() {
  using namespace cid;
  static const std::vector<int> buttons = {SaveAs, Preview, Copy, Refresh, 0, ProgramsAndFeatures, 0, Exit};
  return buttons;
}

void AddCommands(TActionList& list, int firstId, int lastId) {
  for (const auto& s : CommandSpecs()) {
    if (s.Id < firstId || s.Id > lastId) continue;
    TAction& a = list.Add(s.Id, std::u16string(s.Name));
    a.SetCaption(std::u16string(s.Caption)).SetHint(std::u16string(s.Hint)).SetShortCut(s.ShortCut);
    a.SetImageIndex(s.Image).SetAutoCheck(s.AutoCheck).SetVisible(s.Visible).SetGroupIndex(s.Group);
  }
}
