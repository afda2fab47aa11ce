// The main window as the program entry makes it: hidden, 800 x 800 inside,
// centred, with the board control; and the window seam on it.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/messages.h"
#include "platform/win32/host.h"
#include "platform/window.h"
#include "view/colour.h"
#include "view/surface.h"

namespace {

// True when windows can be made at all: Wine without an X display cannot.
bool WindowsCanBeMade() {
  HWND probe =
      CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window = CreateMainWindow(GetModuleHandleW(nullptr)); }
  void SetUp() override {
    if (window == nullptr && !WindowsCanBeMade()) GTEST_SKIP() << "no window system to run on";
  }
  static HWND window;
};
HWND MainWindowTest::window = nullptr;

RECT ClientOf(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  return r;
}

TEST_F(MainWindowTest, IsMadeHiddenWithItsCaptionAndAnExactClientArea) {
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(static_cast<HWND>(MainWindow), window);
  EXPECT_FALSE(IsWindowVisible(window));
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, 64);
  EXPECT_STREQ(caption, L"Vennix  v2.61");
  LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  RECT client = ClientOf(window);
  EXPECT_EQ(client.right - client.left, 800);
  EXPECT_EQ(client.bottom - client.top, 800);
}

TEST_F(MainWindowTest, IsCentredOnTheWorkArea) {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT outer{};
  GetWindowRect(window, &outer);
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  EXPECT_EQ(outer.left, std::max<int>(work.left + work.right - width, 0) / 2);
  EXPECT_EQ(outer.top, std::max<int>(work.top + work.bottom - height, 0) / 2);
}

TEST_F(MainWindowTest, BoardIsAnOwnerDrawnStaticThatLetsThePointerThrough) {
  HWND board = GetDlgItem(window, IDC_BOARD);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board, BoardControl());
  wchar_t cls[16] = {};
  GetClassNameW(board, cls, 16);
  EXPECT_EQ(lstrcmpiW(cls, L"Static"), 0);
  LONG style = GetWindowLongW(board, GWL_STYLE);
  EXPECT_EQ(style & SS_TYPEMASK, SS_OWNERDRAW);
  EXPECT_EQ(style & SS_NOTIFY, 0);
  EXPECT_NE(style & WS_TABSTOP, 0);
  EXPECT_NE(style & WS_VISIBLE, 0);
  RECT r = ClientOf(board);
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 800);
}

TEST_F(MainWindowTest, PlacementCallsMoveAndSizeTheWindow) {
  WindowMoveTo(10, 20);
  WindowRect moved = WindowOuterRect();
  EXPECT_EQ(moved.left, 10);
  EXPECT_EQ(moved.top, 20);
  WindowSetOuterSize(500, 400);
  WindowRect sized = WindowOuterRect();
  EXPECT_EQ(sized.left, 10);  // the position is kept
  EXPECT_EQ(sized.right - sized.left, 500);
  EXPECT_EQ(sized.bottom - sized.top, 400);
  RECT client = ClientOf(window);
  ClientSize seen = WindowClientSize();
  EXPECT_EQ(seen.width, client.right);
  EXPECT_EQ(seen.height, client.bottom);
  EXPECT_FALSE(WindowIsMaximised());
  EXPECT_FALSE(WindowIsMinimised());
}

// The settings place the window, then size it: a window wholly off every
// monitor comes onto the nearest one, at its edge and with the size asked
// for; one partly on a monitor stays where it was put.
TEST_F(MainWindowTest, AWindowWhollyOffEveryMonitorComesOntoTheNearest) {
  struct Case {
    int32_t left, top;
    bool kept;
  };
  const Case cases[] = {{100000, 100000, false},
                        {-100000, -100000, false},
                        {-100000, 100, false},
                        {-8, 12, true},
                        {-200, -150, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
    WindowMoveTo(c.left, c.top);
    WindowSetOuterSize(500, 400);
    WindowRect r = WindowOuterRect();
    EXPECT_EQ(r.right - r.left, 500);
    EXPECT_EQ(r.bottom - r.top, 400);
    if (c.kept) {
      EXPECT_EQ(r.left, c.left);
      EXPECT_EQ(r.top, c.top);
      continue;
    }
    RECT outer{r.left, r.top, r.right, r.bottom};
    HMONITOR monitor = MonitorFromRect(&outer, MONITOR_DEFAULTTONULL);
    ASSERT_NE(monitor, nullptr) << "still off every monitor at " << r.left << ", " << r.top;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(monitor, &info));
    const RECT& work = info.rcWork;
    EXPECT_TRUE(r.left >= work.left && r.right <= work.right && r.top >= work.top &&
                r.bottom <= work.bottom);
    // At the edge nearest to the place asked for.
    EXPECT_EQ(c.left > 0 ? r.right : r.left, c.left > 0 ? work.right : work.left);
    if (c.top == 100) {
      EXPECT_EQ(r.top, 100);  // a side on the screen's span stays
    } else {
      EXPECT_EQ(c.top > 0 ? r.bottom : r.top, c.top > 0 ? work.bottom : work.top);
    }
  }
}

TEST_F(MainWindowTest, SurfaceResizeSizesTheBoardControl) {
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceResize(300, 200);
  RECT r = ClientOf(BoardControl());
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 200);
}

TEST_F(MainWindowTest, OwnerDrawRequestCopiesTheBuffer) {
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceResize(300, 200);
  SurfaceClear(LineRed);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 200);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 300, 200};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_STATIC;
  item.CtlID = IDC_BOARD;
  item.hwndItem = BoardControl();
  item.hDC = dc;
  item.rcItem = all;
  SendMessageW(window, WM_DRAWITEM, IDC_BOARD, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(GetPixel(dc, 150, 100), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 299, 199), RGB(255, 0, 0));

  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(MainWindowTest, ShowPaintsAtOnceOnItsThreadAndOnlyMarksTheBoardFromAWorker) {
  SetInterfaceThread();
  ShowWindow(window, SW_SHOWNA);
  UpdateWindow(window);
  HWND board = BoardControl();
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  // Each show has a new picture to put on the screen.
  SurfaceClear(BoardGrey);
  SurfaceShow();
  EXPECT_FALSE(GetUpdateRect(board, nullptr, FALSE)) << "the interface thread left it unpainted";

  // The worker must not wait for this thread, which pumps no messages now.
  // If it does, it waits holding the game lock that this thread's paint
  // needs: nothing can free it, so the program ends with the failure.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> shown = done->get_future();
  std::thread([done] {
    SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
    SurfaceClear(Black);
    SurfaceShow();
    done->set_value();
  }).detach();
  if (shown.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    std::fprintf(stderr, "FAILED: a worker's show waited for the interface thread\n");
    std::fflush(stderr);
    ExitProcess(1);
  }
  EXPECT_TRUE(GetUpdateRect(board, nullptr, FALSE)) << "a worker's show left nothing to paint";
  UpdateWindow(board);
  EXPECT_FALSE(GetUpdateRect(board, nullptr, FALSE));
  // A show with nothing new leaves nothing to paint.
  SurfaceShow();
  EXPECT_FALSE(GetUpdateRect(board, nullptr, FALSE));
  ShowWindow(window, SW_HIDE);
}

// Last: this one ends the window.
TEST_F(MainWindowTest, EnterAndEscapeKeepTheWindowAndACloseRequestEndsIt) {
  SendMessageW(window, WM_COMMAND, IDOK, 0);
  SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(IsWindow(window));
  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
