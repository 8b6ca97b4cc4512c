// SPDX-License-Identifier: GPL-3.0-or-later
// z48report on a month of one unit in Lisbon's zone, the night the clocks go back: the CSV's
// quoting and local times, the PDF's text, tables and trend pictures, and its refusals.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "history/local_time.h"
#include "operations/operations_log.h"
#include "recording/recorder.h"
#include "recording/temp_dir.h"

namespace {

using namespace operations;

// Runs `argv` with its output (stdout and stderr) into `out`; returns the exit code.
int RunProgram(const std::vector<std::string> &argv, std::string *out = nullptr) {
  // mkstemp rewrites the six X's in place, so the name has to be a writable array; the same name
  // later serves to read the output back and to delete the file.
  char name[] = "/tmp/z48report-out-XXXXXX";
  const int fd = mkstemp(name);
  const pid_t pid = fork();
  if (pid == 0) {
    // Both streams share one descriptor and so one file offset, which keeps errors and normal
    // output from overwriting each other.
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char *> args;
    for (const auto &a : argv)
      args.push_back(const_cast<char *>(a.c_str()));
    // execvp finds the end of the arguments by this null pointer. It also searches PATH, so the
    // PDF tools can be named without a folder.
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached just when execvp fails. 127 is the shell's code for a command not found, and _exit
    // leaves without running the exit handlers or flushing the stdio buffers copied from the test
    // process.
    _exit(127);
  }
  int status = 0;
  // The output is read after the child has ended, so the file is complete by then.
  waitpid(pid, &status, 0);
  close(fd);
  if (out) {
    // Opening the file by name gives a fresh offset at its start; the shared descriptor's offset
    // stands at the end of what the child wrote. This must come before the unlink.
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    *out = s.str();
  }
  unlink(name);
  // A child killed by a signal has no exit code; 128 keeps it apart from the 0, 1 and 2 the tests
  // expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Reads the bytes unchanged. A file that can't be opened gives an empty string, which the PNG
// check relies on to try a second name.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The constructor fills a fresh database for each test, and the tests then run the report program
// on it as a separate process, with `path` as the link between them.
class Z48ReportTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The variable serves twice: LocalTimeMs in this process works in Lisbon time, and the report
    // program inherits it through the environment. It is set before the first fixture is
    // constructed, since the constructor already converts local times.
    setenv("TZ", "Europe/Lisbon", 1);
    tzset();
  }
  Z48ReportTest() {
    // 25 October 2026: at 02:00 WEST the clocks go back to 01:00 WET. A mains failure from
    // 00:50 covered by the set until 01:30 of the second 01:00-02:00 hour.
    const std::int64_t start = history::LocalTimeMs(2026, 10, 25, 0, 40);
    recording::TRecorder recorder({.Path = path});
    recorder.SetUnit({1, "Gerador, \"principal\""});
    // One sample each 5 s for 3 h 30 min, 2520 in all. The last is at 12595 s, well after the
    // engine stops at 6720 s, so both the run and the outage have an end in the data.
    for (int s = 0; s < 3 * 3600 + 1800; s += 5) {
      recording::TSample x;
      x.Unit = 1;
      x.TimeMs = start + s * 1000LL;
      const bool out = s >= 600 && s < 6600; // 00:50 WEST to 01:30 WET, 1 h 40 min
      // The engine starts 20 s after the mains fail and runs on for 120 s after they return. The
      // load is on the set from 640 s to 6600 s, so it moves over 40 s into the outage and leaves
      // in the same sample in which the mains come back.
      const bool running = s >= 620 && s < 6720;
      const bool onLoad = running && s >= 640 && out;
      // The | binds tighter than ?:, so mains present gives 1 | 4 = 5. At rest the word is 5 + 64
      // = 69; on load during the outage it is 2 + 8 + 64 = 74; while running on after the mains
      // return it is 5 + 2 + 64 = 71.
      x.Values[recording::chStatusWord] =
          (out ? 0 : 1 | 4) | (running ? 2 : 0) | (onLoad ? 8 : 0) | 64;
      x.Values[recording::chEngineSpeed] = running ? 1800 : 0;
      x.Values[recording::chActivePower] = onLoad ? 180 : 0;
      for (auto c : {recording::chGenVoltageUN, recording::chGenVoltageVN, recording::chGenVoltageWN})
        x.Values[c] = running ? 127 : 0;
      // Stored in hundredths of a bar: the PDF test expects this 410 as "4,10 bar".
      x.Values[recording::chOilPressure] = running ? 410 : 0;
      x.Values[recording::chGenFrequency] = running ? 600 : 0;
      x.Values[recording::chMainsVoltageRN] = out ? 0 : 127;
      x.Values[recording::chWaterTemperature] = running ? 80 : 35;
      recorder.AddSample(x);
    }
    // The time given is 4 h after the start, later than the last sample. The flush comes before
    // the operations log opens the same database, so that the log finds the samples there.
    recorder.Flush(std::chrono::system_clock::time_point(
        std::chrono::milliseconds(start + 4 * 3600 * 1000LL)));
    TOperationsOptions o;
    o.Path = path;
    TOperationsLog log(o);
    log.Update(start + 5 * 3600 * 1000LL);
    // The hour meter is in seconds: 4,445,100 / 3600 = 1234.75 h, which the CSV shows as 1234.8.
    // The comma, the quotes and the line break in the description are there to need CSV quoting,
    // and the date puts the entry after the outage and the run.
    log.AddJournalEntry({0, 1, history::LocalTimeMs(2026, 10, 26, 9), 4'445'100, "Ana Souza",
                         "Troca de óleo, filtro \"A\"\nE correias", {}});
  }

  // Must stay above `path`: members are initialised in declaration order, and `path` is made from
  // `dir`.
  recordingtest::TempDir dir;
  std::string path = dir.File("history.sqlite3");
};

TEST_F(Z48ReportTest, CsvQuotesWhatNeedsItAndWritesLocalTimesAcrossTheClockChange) {
  const std::string csv = dir.File("out.csv");
  std::string out;
  ASSERT_EQ(RunProgram({Z48REPORT_PATH, "--db", path, "--month", "2026-10", "--csv", csv}, &out), 0) << out;
  const std::string text = ReadFile(csv);
  std::vector<std::string> rows;
  // Splits at CR LF, so the bare line feed inside the service description doesn't cut its row in
  // two. The four rows are the header, the outage, the run and the service.
  for (std::size_t at = 0, nl; (nl = text.find("\r\n", at)) != std::string::npos; at = nl + 2)
    rows.push_back(text.substr(at, nl - at));
  ASSERT_EQ(rows.size(), 4u) << text;
  // rfind with position 0 can match just at the start of the text, so a result of 0 means "begins
  // with".
  EXPECT_EQ(rows[0].rfind("Tipo,Unidade,Nome,Início,Fim,Duração (s),Causa,Término,", 0), 0u);
  // The outage came first; it began in summer time and ended in winter time.
  EXPECT_EQ(rows[1].rfind("Falta de rede,1,\"Gerador, \"\"principal\"\"\","
                          "2026-10-25T00:50:00+01:00,2026-10-25T01:30:00+00:00,6000.000,",
                          0),
            0u)
      << rows[1];
  // 40.000 is the time from the failure at 600 s to the load at 640 s; 0.000 is the way back, as
  // load and outage end in the same sample.
  EXPECT_NE(rows[1].find(",40.000,0.000,,"), std::string::npos) << rows[1]; // transfer, back
  EXPECT_EQ(rows[2].rfind("Funcionamento,1,", 0), 0u) << rows[2];
  EXPECT_NE(rows[2].find(",Falta de rede,Retorno da rede,"), std::string::npos) << rows[2];
  // A line break inside a field stays inside its quotes.
  EXPECT_NE(rows[3].find(",1234.8,Ana Souza,\"Troca de óleo, filtro \"\"A\"\"\nE correias\""),
            std::string::npos)
      << rows[3];
}

TEST_F(Z48ReportTest, PdfHoldsTheTablesAndTheTrendPictures) {
  const std::string pdf = dir.File("out.pdf");
  std::string out;
  ASSERT_EQ(RunProgram({Z48REPORT_PATH, "--db", path, "--unit", "1", "--month", "2026-10", "--pdf", pdf,
                 "--site", "Fazenda Sul"},
                &out),
            0)
      << out;
  std::string text;
  // The "-" sends the text to standard output, where RunProgram collects it. A missing pdftotext
  // shows here as exit code 127.
  ASSERT_EQ(RunProgram({"pdftotext", "-layout", pdf, "-"}, &text), 0) << text;
  for (const char *expected :
       {"Relatório de operação", "Fazenda Sul", "outubro de 2026", "Gerador, \"principal\"",
        "Funcionamentos", "Faltas de rede", "Serviços", "Horas de funcionamento", "Retorno da rede",
        "Falta de rede", "25/10/2026 00:50:00", "1 h 40 min", "4,10 bar", "127 a 127 V", "Troca de óleo",
        "Ana Souza"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  std::string images;
  ASSERT_EQ(RunProgram({"pdfimages", "-list", pdf}, &images), 0) << images;
  int pictures = 0;
  // pdfimages lists one picture a line with its type in a column; the blanks around the word keep
  // other types, such as smask, out of the count.
  for (std::size_t at = 0; (at = images.find(" image ", at)) != std::string::npos; ++at)
    ++pictures;
  EXPECT_EQ(pictures, 3) << images;
  ASSERT_EQ(RunProgram({"pdftoppm", "-r", "40", "-png", "-f", "1", "-l", "1", pdf, dir.File("page")}), 0);
  std::string png = ReadFile(dir.File("page-1.png"));
  // pdftoppm pads the page number to the width of the page count: page-1.png up to 9 pages,
  // page-01.png from 10 to 99.
  if (png.empty())
    png = ReadFile(dir.File("page-01.png"));
  // The hex escape ends at the P, which is no hex digit, so the text is the four bytes that open a
  // PNG file. If neither name was found, the comparison with an empty string fails.
  EXPECT_EQ(png.substr(0, 4), "\x89PNG");
}

// The PDF in the language asked for: headings, captions and table heads translated, nothing of
// the report's own Portuguese left; the CSV is a file for programs and stays as it is.
TEST_F(Z48ReportTest, PdfSpeaksTheLanguageAskedFor) {
  struct TCase {
    const char *code;
    std::vector<const char *> present;
  };
  const std::vector<const char *> portuguese = {"Relatório de operação", "Funcionamentos",
                                                "Faltas de rede", "Serviços", "Local:",
                                                "Horas de funcionamento", "Responsável"};
  for (const TCase &c : std::vector<TCase>{
           {"en",
            {"Operations report", "Site:", "Period:", "Units:", "Unit 1: Gerador", "Running hours",
             "Energy generated", "Runs", "Mains failures", "Services", "Start", "Duration",
             "Back to mains", "Hour meter", "Done by", "Fazenda Sul", "Ana Souza", "1 h 40 min"}},
           {"es",
            {"Informe de operación", "Sitio:", "Período:", "Unidades:", "Unidad 1: Gerador",
             "Horas de funcionamiento", "Energía generada", "Funcionamientos", "Fallas de red",
             "Servicios", "Inicio", "Duración", "Retorno a la red", "Horómetro", "Responsable"}},
       }) {
    const std::string pdf = dir.File(std::string("out-") + c.code + ".pdf");
    std::string out;
    ASSERT_EQ(RunProgram({Z48REPORT_PATH, "--db", path, "--month", "2026-10", "--pdf", pdf,
                          "--site", "Fazenda Sul", "--lang", c.code},
                         &out),
              0)
        << out;
    std::string text;
    ASSERT_EQ(RunProgram({"pdftotext", "-layout", pdf, "-"}, &text), 0) << text;
    for (const char *expected : c.present)
      EXPECT_NE(text.find(expected), std::string::npos) << c.code << ": " << expected << "\n" << text;
    for (const std::string source : portuguese) {
      if (std::string(c.code) == "es" && source == "Horas de funcionamento")
        continue; // the same in Spanish
      EXPECT_EQ(text.find(source), std::string::npos) << c.code << ": " << source << "\n" << text;
    }
  }
  const std::string csv = dir.File("out-en.csv");
  std::string out;
  // The header stays Portuguese although English is asked for.
  ASSERT_EQ(RunProgram({Z48REPORT_PATH, "--db", path, "--month", "2026-10", "--csv", csv, "--lang", "en"},
                       &out),
            0)
      << out;
  EXPECT_EQ(ReadFile(csv).rfind("Tipo,Unidade,Nome,Início,Fim,Duração (s),Causa,Término,", 0), 0u);
  // A bare "pt" is no short form of pt_BR: it is refused as a usage error.
  EXPECT_EQ(RunProgram({Z48REPORT_PATH, "--db", path, "--month", "2026-10", "--csv", csv, "--lang", "pt"},
                       &out),
            2);
  EXPECT_NE(out.find("--lang must be pt_BR, en or es, not 'pt'"), std::string::npos) << out;
}

TEST_F(Z48ReportTest, RefusesWhatItCannotDo) {
  std::string out;
  // Exit code 2 stands for arguments that can't be accepted, 1 for a proper request that the data
  // can't meet. 2026-13 has the right shape but names no month.
  EXPECT_EQ(RunProgram({Z48REPORT_PATH, "--db", path, "--month", "2026-13", "--csv", dir.File("x")}, &out), 2);
  EXPECT_NE(out.find("--month must be a month as YYYY-MM"), std::string::npos) << out;
  // Neither --csv nor --pdf is given, so there is nothing to write.
  EXPECT_EQ(RunProgram({Z48REPORT_PATH, "--db", path, "--month", "2026-10"}, &out), 2);
  EXPECT_EQ(RunProgram({Z48REPORT_PATH, "--db", path, "--unit", "7", "--month", "2026-10", "--csv",
                 dir.File("x")},
                &out),
            1);
  EXPECT_NE(out.find("no unit 7"), std::string::npos) << out;
  // The arguments are well formed but the database doesn't exist, hence 1 and not 2.
  EXPECT_EQ(RunProgram({Z48REPORT_PATH, "--db", dir.File("none.sqlite3"), "--month", "2026-10", "--csv",
                 dir.File("x")},
                &out),
            1);
}

} // namespace
