#pragma once
// The work of elsetget without its window: fetch the element data, check them, install them
// as the catalogue, and the texts that tell the user how it went. The window (or, without a
// display, standard error) only shows what this reports.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ElementData.h"

namespace n4::companion {

// Told of every step (from the thread that runs the update).
class UpdateObserver : public FetchObserver {
 public:
  virtual void Installing() {}
};

struct UpdateOutcome {
  bool installed = false;
  FetchReport report;  // report.failure tells why nothing was installed
  std::string error;   // one technical line when nothing was installed
};

// Fetches (or reuses the kept download), checks and installs the element data in directory.
// The catalogue in place stays byte for byte as it was unless installed is true.
UpdateOutcome RunUpdate(const std::string& source, SourceChoice choice, const std::filesystem::path& directory,
                        UpdateObserver& observer);

// The texts the user sees (UTF-8), one entry per line.
namespace update_text {
inline constexpr const char* kTitle = "TLEﾃﾞｰﾀのﾀﾞｳﾝﾛｰﾄﾞ";
inline constexpr const char* kConnecting = "ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄに接続しています。";
inline constexpr const char* kDownloading = "TLEﾃﾞｰﾀをﾀﾞｳﾝﾛｰﾄﾞしています。";
inline constexpr const char* kKept = "ﾀﾞｳﾝﾛｰﾄﾞ済みのTLEﾃﾞｰﾀを使用します。";
inline constexpr const char* kChecking = "TLEﾃﾞｰﾀを確認しています。";
inline constexpr const char* kInstalling = "TLEﾃﾞｰﾀを更新しています。";
inline constexpr const char* kDone = "TLEﾃﾞｰﾀの更新が完了しました。";
inline constexpr const char* kRestarting = "ﾌﾟﾛｸﾞﾗﾑを再起動します。";
inline constexpr const char* kNotUpdated = "TLEﾃﾞｰﾀは更新されませんでした。";
inline constexpr const char* kNoConnection = "ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄへのｱｸｾｽができません。";
inline constexpr const char* kRefused = "ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄがﾀﾞｳﾝﾛｰﾄﾞを拒否しました。";
inline constexpr const char* kPaused = "ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄに拒否されたため、2時間はｱｸｾｽしません。";
inline constexpr const char* kTruncated = "ﾀﾞｳﾝﾛｰﾄﾞが途中で切断されました。";
inline constexpr const char* kTooLarge = "ﾀﾞｳﾝﾛｰﾄﾞｻｲｽﾞが上限(64MB)を超えました。";
inline constexpr const char* kMalformed = "ﾀﾞｳﾝﾛｰﾄﾞしたﾃﾞｰﾀの形式が不正です。";
inline constexpr const char* kNotLoadable = "ﾀﾞｳﾝﾛｰﾄﾞしたﾃﾞｰﾀを読み込めません。";
inline constexpr const char* kDiskFull = "ﾃﾞｨｽｸの空き容量が不足しています。";
inline constexpr const char* kWriteFailed = "ﾌｧｲﾙの書き込みができません。";
}  // namespace update_text

// "受信済み 1,234 KB / 3,000 KB" (the total when known), in whole kilobytes (1024 bytes,
// rounded up).
std::string ReceivedText(std::uint64_t received, std::uint64_t total);

// The lines about the catalogue's capacity when records were left out: "ﾃﾞｰﾀの衛星数が上限
// (30000)を超えています。" and "超えた 123 件は登録されません。"; empty when none was.
std::vector<std::string> CapacityLines(const FetchReport& report);

// The lines of the closing message: on success the done text (and the capacity lines), on
// failure the reason (with its detail line where there is one) and that nothing was updated;
// both end with the restart line. Data that came from the kept download, not from the
// source, are announced first: the user learns that the source was not asked.
std::vector<std::string> OutcomeLines(const UpdateOutcome& outcome);

}  // namespace n4::companion
