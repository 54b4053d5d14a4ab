#include "report/report_command.h"

#include <exception>
#include <filesystem>
#include <new>

#include "report/memory_reserve.h"
#include "report/report_page.h"
#include "report/table_reading.h"
#include "report/write_report.h"

namespace varokin {

namespace {

// Writes the report; the problem in one line on err and the status it earns:
// 2 for a tables folder that is missing or malformed, a build without the
// page's files or a symbolic link where the page goes, 1 for a page that
// cannot be written or does not fit into memory.
int WriteReportOf(const std::string& dir, const char* command, const ReportMaking& making, std::ostream& out,
                  std::ostream& err) {
  try {
    const MemoryReserve reserve;
    out << WriteReport(dir, making).string() << "\n";
    return 0;
  } catch (const TablesError& problem) {
    err << "varokin " << command << ": " << problem.Message() << "\n";
    return 2;
  } catch (const PageError& problem) {
    err << "varokin " << command << ": " << problem.Message() << "\n";
    return 2;
  } catch (const FileProblem& problem) {
    err << "varokin " << command << ": " << problem.Message() << "\n";
    return 2;
  } catch (const Failure& problem) {
    err << "varokin " << command << ": " << problem.Message() << "\n";
    return 1;
  } catch (const std::bad_alloc&) {
    err << "varokin " << command << ": not enough memory to make the report of " << dir << "\n";
    return 1;
  } catch (const std::exception& problem) {
    err << "varokin " << command << ": " << problem.what() << "\n";
    return 1;
  }
}

}  // namespace

std::string RunFolderOf(const std::string& dir) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(dir).lexically_normal();
  if (folder.has_parent_path() && folder.filename().empty()) folder = folder.parent_path();  // "o1/tables/"
  std::error_code error;
  if (folder.filename() != "tables" || fs::exists(folder / "tables", error) ||
      !fs::exists(folder / "datapackage.json", error))
    return dir;
  const fs::path run = folder.parent_path();
  return run.empty() ? "." : run.string();
}

int ReportCommand(const std::string& dir, const ReportMaking& making, std::ostream& out, std::ostream& err) {
  return WriteReportOf(RunFolderOf(dir), "report", making, out, err);
}

int ReportAfterRun(const std::string& outDir, int runStatus, const ReportMaking& making, std::ostream& out,
                   std::ostream& err) {
  if (runStatus == 2) return runStatus;  // no set ran: nothing to report
  const int status = WriteReportOf(outDir, "run --report", making, out, err);
  return runStatus != 0 ? runStatus : (status == 0 ? 0 : 1);
}

}  // namespace varokin
