// The collector's call sequence, against a fake application manager.
#include "inventory/InstalledApps.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "inventory/ShellAppManager_win.h"
#include "tests/support/FakePlatform.h"
#include "window/ListingThread_win.h"
#include "window/MainWindow_win.h"

namespace {

LPWSTR Co(const char16_t* s) { return s ? CoTaskString(s) : nullptr; }

struct FakeAppData {
  const char16_t* name = u"App";
  const char16_t* version = u"1.0";
  const char16_t* image = nullptr;
  HRESULT infoResult = S_OK;
  HRESULT cachedResult = E_FAIL;
  HRESULT slowResult = E_FAIL;
  ULONGLONG size = 0;
  FILETIME lastUsed = {0, 0};
  int timesUsed = -1;
  const char16_t* image2 = nullptr;
  HRESULT installed = S_OK;
  DWORD actions = 0x2;
  std::vector<std::string>* calls = nullptr;
  int throwsFromIsInstalled = 0;  // not an entry's error: ends the listing
  HANDLE infoWaitsFor = nullptr;  // the entry's values are read once it is set
  bool* infoWaitEnded = nullptr;
};

class FakeApp : public TRefCounted<IShellApp> {
public:
  explicit FakeApp(FakeAppData d) : d_(d) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  HRESULT STDMETHODCALLTYPE GetAppInfo(APPINFODATA* p) override {
    Log("info");
    if (d_.infoWaitsFor) *d_.infoWaitEnded = WaitForSingleObject(d_.infoWaitsFor, 10000) == WAIT_OBJECT_0;
    EXPECT_EQ(p->cbSize, 80u);
    EXPECT_EQ(p->dwMask, 0xFFFFFFFFu);
    p->pszDisplayName = Co(d_.name);
    p->pszVersion = Co(d_.version);
    p->pszImage = Co(d_.image);
    return d_.infoResult;
  }
  HRESULT STDMETHODCALLTYPE GetPossibleActions(DWORD* a) override {
    *a = d_.actions;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSlowAppInfo(SLOWAPPINFO* s) override {
    Log("slow");
    return Fill(s, d_.slowResult);
  }
  HRESULT STDMETHODCALLTYPE GetCachedSlowAppInfo(SLOWAPPINFO* s) override {
    Log("cached");
    return Fill(s, d_.cachedResult);
  }
  HRESULT STDMETHODCALLTYPE IsInstalled() override {
    if (d_.throwsFromIsInstalled) throw d_.throwsFromIsInstalled;
    return d_.installed;
  }
  HRESULT STDMETHODCALLTYPE Uninstall(HWND) override { return Log("uninstall"), S_OK; }
  HRESULT STDMETHODCALLTYPE Modify(HWND) override { return Log("modify"), E_FAIL; }

private:
  HRESULT Fill(SLOWAPPINFO* s, HRESULT hr) {
    s->ullSize = d_.size;
    s->ftLastUsed = d_.lastUsed;
    s->iTimesUsed = d_.timesUsed;
    s->pszImage = Co(d_.image2);
    return hr;
  }
  void Log(const char* what) {
    if (d_.calls) d_.calls->push_back(std::string(what) + ":" + ToName());
  }
  std::string ToName() const {
    std::string s;
    for (const char16_t* p = d_.name; *p; ++p) s += static_cast<char>(*p);
    return s;
  }
  FakeAppData d_;
};

std::vector<FakeAppData> apps;
bool grantShellInterface = true;

// Enumerators released on a thread other than the one that made them.
int releasedElsewhere = 0;

class FakeEnum : public TRefCounted<IEnumInstalledApps> {
public:
  ~FakeEnum() override {
    if (GetCurrentThreadId() != madeOn_) ++releasedElsewhere;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  HRESULT STDMETHODCALLTYPE Next(IShellApp** p) override {
    if (next_ >= apps.size()) return S_FALSE;
    *p = new FakeApp(apps[next_++]);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override { return next_ = 0, S_OK; }

private:
  size_t next_ = 0;
  DWORD madeOn_ = GetCurrentThreadId();
};

class FakeManager : public TRefCounted<IShellAppManager> {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    bool ok = iid == IID_IUnknown || (grantShellInterface ? iid == IID_IShellAppManager : iid == IID_IShellAppManagerAlt);
    if (!ok) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetNumberOfInstalledApps(DWORD* n) override { return *n = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE EnumInstalledApps(IEnumInstalledApps** e) override { return *e = new FakeEnum, S_OK; }
};

HRESULT MakeManager(IUnknown** out) { return *out = new FakeManager, S_OK; }
HRESULT MakeEnumerator(IEnumInstalledApps** out) { return *out = new FakeEnum, S_OK; }

class InstalledAppsTest : public testing::Test {
protected:
  void SetUp() override {
    previous_ = SetAppManagerFactory({MakeManager, MakeEnumerator});
    grantShellInterface = true;
    apps.clear();
  }
  void TearDown() override { SetAppManagerFactory(previous_); }

  std::vector<TApplicationRecord> List() {
    std::vector<TApplicationRecord> got;
    TInstalledApps collector;
    collector.OnListing = [&](TObject* sender, const TApplicationRecord& a) {
      EXPECT_EQ(sender, &collector);
      EXPECT_NE(a.Bitmap, nullptr);
      got.push_back(a);
      got.back().Bitmap = nullptr;
    };
    collector.List();
    return got;
  }

  FakePlatform platform_;
  TAppManagerFactory previous_{};
};

FILETIME Ft(ULONGLONG v) { return {static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)}; }

}  // namespace

TEST_F(InstalledAppsTest, CachedSizeFirstComputedOnlyAsFallback) {
  std::vector<std::string> calls;
  FakeAppData cached{.name = u"A", .cachedResult = S_OK, .size = 12939428, .timesUsed = 1234, .image2 = u"a.exe"};
  FakeAppData computed{.name = u"B", .slowResult = S_OK, .size = 5000000000ULL, .timesUsed = 0};
  FakeAppData falseIsNoAnswer{.name = u"C", .cachedResult = S_FALSE, .slowResult = S_FALSE, .size = 77};
  for (auto* d : {&cached, &computed, &falseIsNoAnswer}) d->calls = &calls;
  apps = {cached, computed, falseIsNoAnswer};
  auto got = List();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(calls, (std::vector<std::string>{"info:A", "cached:A", "info:B", "cached:B", "slow:B", "info:C",
                                             "cached:C", "slow:C"}));
  EXPECT_EQ(got[0].Size, u"12,939,428");
  EXPECT_EQ(got[0].SizeMB, u"12.34MB");
  EXPECT_EQ(got[0].TimesUsed, u"1,234");
  EXPECT_EQ(got[0].Image2, u"a.exe");
  EXPECT_EQ(got[1].Size, u"5,000,000,000");
  EXPECT_EQ(got[1].SizeMB, u"");
  EXPECT_EQ(got[1].TimesUsed, u"0");
  for (auto field : {got[2].Size, got[2].SizeMB, got[2].TimesUsed, got[2].LastUsed, got[2].Image2})
    EXPECT_EQ(field, u"");
}

TEST_F(InstalledAppsTest, LastUsedNeedsBothHalvesOfTheFileTime) {
  // 2009-03-04 05:06:07 UTC; the prefix's time zone decides the local form,
  // so compare only the date part's shape.
  FakeAppData known{.name = u"K", .cachedResult = S_OK, .lastUsed = Ft(128806047670000000ULL)};
  FakeAppData lowZero{.name = u"L", .cachedResult = S_OK, .lastUsed = {0, 29990000}};
  FakeAppData allBits{.name = u"M", .cachedResult = S_OK, .lastUsed = {0xFFFFFFFF, 0xFFFFFFFF}};
  apps = {known, lowZero, allBits};
  auto got = List();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].LastUsed.size(), 19u);
  EXPECT_EQ(got[0].LastUsed.substr(0, 8), u"2009/03/");
  EXPECT_EQ(got[1].LastUsed, u"");
  EXPECT_EQ(got[2].LastUsed, u"");
}

// Only the answer 1 of the installed query marks an entry that is not a
// plain application; an error code is no such answer.
TEST_F(InstalledAppsTest, OnlyTheAnswerOneMarksAnEntryNotPlain) {
  apps = {{.name = u"Installed", .installed = S_OK}, {.name = u"Not", .installed = S_FALSE},
          {.name = u"Failed", .installed = E_FAIL}};
  auto got = List();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(got[0].PlainApplication);
  EXPECT_FALSE(got[1].PlainApplication);
  EXPECT_TRUE(got[2].PlainApplication);
}

TEST_F(InstalledAppsTest, EmptyNamesAndFailedInfoAreSkippedSilently) {
  apps = {{.name = u""}, {.name = u"Broken", .infoResult = E_FAIL}, {.name = u"Kept", .installed = 1, .actions = 0x2C}};
  auto got = List();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].DisplayName, u"Kept");
  EXPECT_EQ(got[0].Version, u"1.0");
  EXPECT_FALSE(got[0].PlainApplication);
  EXPECT_EQ(got[0].PossibleActions, 0x2Cu);
  EXPECT_TRUE(platform_.Messages.empty());
}

TEST_F(InstalledAppsTest, GuardReportsTheEntryAndGoesOn) {
  apps = {{.name = u"壊れた索引", .image = u"x.exe,1x"}, {.name = u"Listener fails"}, {.name = u"Last"}};
  std::vector<std::u16string> got;
  TInstalledApps collector;
  collector.OnListing = [&](TObject*, const TApplicationRecord& a) {
    if (a.DisplayName == u"Listener fails") throw std::runtime_error("listener");
    got.push_back(a.DisplayName);
  };
  collector.List();
  EXPECT_EQ(got, std::vector<std::u16string>{u"Last"});
  ASSERT_EQ(platform_.Messages.size(), 2u);
  EXPECT_EQ(platform_.Messages[0].Text, u"壊れた索引 の値が取得できません。");
  EXPECT_EQ(platform_.Messages[0].Caption, u"");
  EXPECT_EQ(platform_.Messages[0].Flags, mb::Ok | mb::IconWarning);
  EXPECT_EQ(platform_.Messages[1].Text, u"Listener fails の値が取得できません。");
}

TEST_F(InstalledAppsTest, AlternativeInterfaceConnectsTheEnumeratorClass) {
  grantShellInterface = false;
  apps = {{.name = u"Via enumerator class"}};
  EXPECT_EQ(List().size(), 1u);
}

TEST_F(InstalledAppsTest, UnassignedListenerWalksEverything) {
  std::vector<std::string> calls;
  apps = {{.name = u"A", .calls = &calls}, {.name = u"B", .calls = &calls}};
  TInstalledApps collector;
  collector.List();
  EXPECT_EQ(calls.size(), 6u);
}

TEST_F(InstalledAppsTest, ActionsFindTheFirstExactRowKey) {
  std::vector<std::string> calls;
  apps = {{.name = u"Twin", .calls = &calls}, {.name = u"Twin", .calls = &calls}};
  EXPECT_TRUE(TInstalledApps::IsInstalled(u"Twin\t1.0"));
  EXPECT_FALSE(TInstalledApps::IsInstalled(u"twin\t1.0"));
  calls.clear();
  TInstalledApps::UninstallActions(u"Twin\t1.0", TApplicationRoutine::ModifyOrUninstall, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"info:Twin", "modify:Twin", "uninstall:Twin"}));
}

namespace {

// What a listing delivered, and on which thread.
struct Delivered {
  std::vector<std::u16string> Rows;
  std::vector<DWORD> Threads;
};

// What the entry at the given name does to the listener: fails as an
// entry's error, or with something that is no entry's error.
void Listen(const TApplicationRecord& a) {
  if (a.DisplayName == u"Listener fails") throw std::runtime_error("listener");
  if (a.DisplayName == u"Listener stops it") throw 3;
}

template <class Run>
Delivered Collect(Run run) {
  Delivered d;
  TInstalledApps collector;
  collector.OnListing = [&](TObject* sender, const TApplicationRecord& a) {
    EXPECT_EQ(sender, &collector);
    Listen(a);
    d.Rows.push_back(a.DisplayName + u"|" + a.SizeMB + u"|" + (a.Bitmap && !a.Bitmap->Empty() ? u"icon" : u"-"));
    d.Threads.push_back(GetCurrentThreadId());
  };
  run(collector);
  return d;
}

// The listing as the window runs it: the window's sources on a listing
// thread, the rows reaching a window of this thread, which goes on handling
// its messages until the listing's end; the listing's error is thrown here.
class TWindowListing : public TWindow, private IListingReceiver {
public:
  TWindowListing() { CreateBound(L"DuzaTestListing", 0, 0, L"", HWND_MESSAGE, nullptr, {0, 0, 0, 0}); }

  Delivered Run() {
    const TListingSources system = SystemListingSources();
    TListingSources sources;
    sources.Applications = [system](const TListingEvent& listener, const TEntryWarning& warn) {
      system.Applications(
          [&](TObject* sender, const TApplicationRecord& a) {
            EXPECT_NE(dynamic_cast<TInstalledApps*>(sender), nullptr);
            Listen(a);
            listener(sender, a);
          },
          warn);
    };
    delivered_ = {};
    ended_ = false;
    error_ = nullptr;
    TListingThread thread(*this);
    thread.Start(sources, {}, *this);
    while (!ended_) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    if (error_) std::rethrow_exception(error_);
    return delivered_;
  }
  // What came before the end, also when it ended in an error.
  const Delivered& Got() const { return delivered_; }

private:
  void ListingRowsArrived(TListingBatch batch) override {
    for (const TListItem& row : batch.Rows) {
      const bool icon = !batch.Icons[row.ImageIndex].Empty();
      delivered_.Rows.push_back(row.Caption() + u"|" + row.Value(TColumnId::SizeMB) + u"|" + (icon ? u"icon" : u"-"));
      delivered_.Threads.push_back(GetCurrentThreadId());
    }
    for (const auto& warning : batch.Warnings) ShowEntryWarning(warning);
  }
  void ListingEnded(std::exception_ptr error) override {
    ended_ = true;
    error_ = error;
  }

  Delivered delivered_;
  bool ended_ = false;
  std::exception_ptr error_;
};

HANDLE answered = nullptr;

LRESULT CALLBACK AnswerWindow(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_APP) SetEvent(answered);
  return DefWindowProcW(w, msg, wp, lp);
}

}  // namespace

TEST_F(InstalledAppsTest, TheWindowsListingDeliversWhatTheListingDoesOnTheWindowsThread) {
  apps = {{.name = u"A", .cachedResult = S_OK, .size = 12939428},
          {.name = u"壊れた索引", .image = u"x.exe,1x"},
          {.name = u"Listener fails"},
          {.name = u"Last"}};
  Delivered here = Collect([](TInstalledApps& c) { c.List(); });
  auto warnings = platform_.Messages;
  platform_.Messages.clear();
  Delivered aside = TWindowListing().Run();
  EXPECT_EQ(here.Rows, (std::vector<std::u16string>{u"A|12.34MB|icon", u"Last||icon"}));
  EXPECT_EQ(aside.Rows, here.Rows);
  EXPECT_EQ(aside.Threads, std::vector<DWORD>(2, GetCurrentThreadId()));
  ASSERT_EQ(platform_.Messages.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(platform_.Messages[i].Text, warnings[i].Text);
    EXPECT_EQ(platform_.Messages[i].Flags, mb::Ok | mb::IconWarning);
  }
  EXPECT_EQ(platform_.Messages[1].Text, u"Listener fails の値が取得できません。");
}

TEST_F(InstalledAppsTest, TheWindowsThreadAnswersItsWindowsWhileTheEntriesAreRead) {
  answered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = AnswerWindow;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"DuzaTestAnswer";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(window);
  bool waitEnded = false;
  apps = {{.name = u"First"}, {.name = u"Waits for the window", .infoWaitsFor = answered, .infoWaitEnded = &waitEnded}};
  PostMessageW(window, WM_APP, 0, 0);
  Delivered d = TWindowListing().Run();
  EXPECT_TRUE(waitEnded);
  EXPECT_EQ(d.Rows.size(), 2u);
  DestroyWindow(window);
  CloseHandle(answered);
}

TEST_F(InstalledAppsTest, AnErrorEndsTheWindowsListingAfterTheRecordsBeforeIt) {
  apps = {{.name = u"A"}, {.name = u"Ends it", .throwsFromIsInstalled = 7}, {.name = u"C"}};
  TWindowListing listing;
  EXPECT_THROW(listing.Run(), int);
  EXPECT_EQ(listing.Got().Rows, std::vector<std::u16string>{u"A||icon"});
  apps = {{.name = u"A"}, {.name = u"Listener stops it"}, {.name = u"C"}};
  EXPECT_THROW(listing.Run(), int);  // no entry's error: the listing stops
  EXPECT_EQ(listing.Got().Rows, std::vector<std::u16string>{u"A||icon"});
}

// The listing thread's enumerator is its own: none is left behind for the
// window's thread to release after the listing thread's apartment ended.
TEST_F(InstalledAppsTest, NoEnumeratorOutlivesTheThreadThatMadeIt) {
  apps = {{.name = u"A"}};
  releasedElsewhere = 0;
  TWindowListing().Run();
  EXPECT_TRUE(TInstalledApps::IsInstalled(u"A\t1.0"));
  TWindowListing().Run();
  EXPECT_EQ(releasedElsewhere, 0);
}
