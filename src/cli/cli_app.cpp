/*
 * RunCli builds a CLI11 command line with four subcommands (render, export, import and info), each
 * filling its own arguments struct. After a successful parse, the function of the one parsed
 * subcommand runs and returns an optional Failure. ReadClient and ReadDesign are shared by the
 * commands that need client files or a design. Every error becomes a single line of the form
 * "morvane-cli: file: cause". Unknown commands and parse errors exit with kExitUsage, and failed
 * work exits with kExitFailure.
 */
#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>

#include "cli/design_source.h"
#include "cli/page_render.h"
#include "cli/png_encoding.h"
#include "data/client_data.h"
#include "document/atomic_file.h"
#include "export/export_formats.h"

namespace {

// The prefix of every error line; it is also given to CLI11 as the application's name.
constexpr std::string_view kProgram = "morvane-cli";

// What went wrong, for one line on standard error.
struct Failure {
  std::string file;
  std::string cause;
};

// For example, a missing design prints "morvane-cli: shop.mgump: no such file".
void ReportFailure(std::ostream& err, const Failure& failure) {
  err << kProgram << ": " << failure.file << ": " << failure.cause << '\n';
}

Failure FromProblem(const LoadProblem& problem) {
  std::string cause = problem.cause;
  if (problem.line > 0) {
    cause = "line " + std::to_string(problem.line) + ": " + cause;
  }
  return {problem.file, cause};
}

// Reads the client files of `folder` into `data`.
std::optional<Failure> ReadClient(const std::string& folder, ClientData& data) {
  // The error code keeps the filesystem calls from throwing, so a path that cannot be examined
  // counts as not being a folder.
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) {
    return Failure{folder,
                   std::filesystem::exists(folder, ignored) ? "not a folder" : "no such folder"};
  }
  // LoadClientData returns the text of what it could not load, and that text becomes the cause.
  if (std::optional<std::string> missing = LoadClientData(data, folder)) {
    return Failure{folder, *missing};
  }
  return std::nullopt;
}

// Reads a design or a script; skipped script lines are told, not failed.
std::optional<Failure> ReadDesign(const std::string& path, bool script, ClientData* data,
                                  Design& design, std::ostream& err) {
  // With `script` set, the file is read as a gump script whatever its extension; otherwise
  // ReadDesignSource still sends .ini files to the script reader. `data` may be null.
  DesignSource source = script ? ReadGumpScript(path, data) : ReadDesignSource(path, data);
  if (!source.load.design) {
    return FromProblem(source.load.problem);
  }
  for (const std::string& line : source.skippedLines) {
    err << kProgram << ": " << path << ": " << line << " (skipped)\n";
  }
  // skippedLines may list fewer lines than skippedLineCount counts, and the rest are told as one
  // line; for example, 25 skipped with 20 listed prints "5 more lines skipped".
  if (source.skippedLineCount > source.skippedLines.size()) {
    err << kProgram << ": " << path << ": " << source.skippedLineCount - source.skippedLines.size()
        << " more lines skipped\n";
  }
  design = std::move(*source.load.design);
  return std::nullopt;
}

// Turns the result of a file write into a Failure naming the path, or into nothing on success.
std::optional<Failure> Written(const std::string& path, FileWriteResult result) {
  if (result) {
    return std::nullopt;
  }
  return Failure{path, std::string(DescribeFileWriteError(result.error))};
}

struct RenderArguments {
  std::string design;
  std::string client;
  int page = 0;
  // Tells an explicit --page 0 apart from no --page at all; RunCli sets it after parsing from the
  // option's count.
  bool pageGiven = false;
  bool noBackground = false;
  bool clientText = false;
  std::string output;
};

std::optional<Failure> Render(const RenderArguments& arguments, std::ostream& err) {
  ClientData data;
  if (auto failure = ReadClient(arguments.client, data)) {
    return failure;
  }
  // A non-empty missingClientText names the client files that are absent; rendering then fails
  // instead of drawing texts in the other look.
  if (arguments.clientText && !data.missingClientText.empty()) {
    return Failure{arguments.client, "no " + data.missingClientText + " for --client-text"};
  }
  Design design;
  if (auto failure = ReadDesign(arguments.design, false, &data, design, err)) {
    return failure;
  }
  const Document& document = design.document;
  // A given page is already limited to 0..kPageCount-1 by the option's Range check; otherwise the
  // page stored in the document is used.
  const int page = arguments.pageGiven ? arguments.page : document.currentPageNumber;
  // As in the designer: page 0 lies beneath the others while the design shows it.
  const bool background = !arguments.noBackground && document.showBackground != 0;
  const Surface canvas = ComposeDesignPage(document, data, page, background, arguments.clientText);
  // EncodePng gives nothing for an empty surface or when the encoder fails.
  const std::optional<std::string> png = EncodePng(canvas);
  if (!png) {
    return Failure{arguments.output, "the picture could not be encoded as PNG"};
  }
  return Written(arguments.output, WriteFileReplacing(arguments.output, *png));
}

struct ExportArguments {
  std::string design;
  std::string format;
  std::string output;
};

std::optional<Failure> Export(const ExportArguments& arguments, std::ostream& out,
                              std::ostream& err) {
  // The --format option accepts only keys taken from ExportFormats, so this lookup finds a format.
  const ExportFormat* format = FindExportFormat(arguments.format);
  Design design;
  // Export needs no client, so a script read here gets no image or text sizes.
  if (auto failure = ReadDesign(arguments.design, false, nullptr, design, err)) {
    return failure;
  }
  const std::vector<std::string> problems = ExportProblems(design.document, *format);
  // Every problem but the last is printed here; the last becomes the Failure that RunCli prints,
  // so three problems give three lines and exit status 1.
  if (!problems.empty()) {
    for (std::size_t i = 0; i + 1 < problems.size(); ++i) {
      ReportFailure(err, {arguments.design, problems[i]});
    }
    return Failure{arguments.design, problems.back()};
  }
  // The class or dialog name comes from the file written, else from the design's.
  ExportOptions options;
  // For example, "out/Shop.cs" gives "Shop"; with no output, "designs/Shop.mgump" gives "Shop"
  // too.
  options.name =
      std::filesystem::path(arguments.output.empty() ? arguments.design : arguments.output)
          .stem()
          .string();
  if (!arguments.output.empty()) {
    return Written(arguments.output,
                   ExportDocument(design.document, *format, options, arguments.output));
  }
  // The flush and the stream check catch a standard output that can no longer be written.
  out << format->format(design.document, options);
  out.flush();
  if (!out) {
    return Failure{"standard output", "could not be written"};
  }
  return std::nullopt;
}

struct ImportArguments {
  std::string script;
  std::string client;
  std::string output;
};

std::optional<Failure> Import(const ImportArguments& arguments, std::ostream& err) {
  // The client is optional for import: without --client the pointer stays null and ReadDesign
  // receives nullptr.
  std::unique_ptr<ClientData> data;
  if (!arguments.client.empty()) {
    data = std::make_unique<ClientData>();
    if (auto failure = ReadClient(arguments.client, *data)) {
      return failure;
    }
  }
  Design design;
  if (auto failure = ReadDesign(arguments.script, true, data.get(), design, err)) {
    return failure;
  }
  std::string error;
  // The guides are saved along with the document.
  if (!SaveDesign(arguments.output, design.document, design.guides, &error)) {
    return Failure{arguments.output, error};
  }
  return std::nullopt;
}

std::optional<Failure> Info(const std::string& client, std::ostream& out) {
  ClientData data;
  if (auto failure = ReadClient(client, data)) {
    return failure;
  }
  const ClientSummary summary = SummarizeClient(data);
  out << "client: " << client << '\n'
      << "kind: " << DescribeClientKind(summary) << '\n'
      << "gump images: " << summary.gumpImages << '\n'
      << "art images: " << summary.artImages << '\n'
      << "fonts: " << summary.fonts << '\n';
  return std::nullopt;
}

// A parse error as one line, whatever CLI11 put into it.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  CLI::App app("Renders, exports and imports Morvane designs without a display.",
               std::string(kProgram));
  // Exactly one subcommand must be given.
  app.require_subcommand(1);
  // Options after a subcommand are not handed back to the top-level app.
  app.fallthrough(false);

  const std::string designHelp = "a design file (.mgump) or a gump script (.ini)";

  RenderArguments render;
  CLI::App* renderCommand =
      app.add_subcommand("render", "Writes a page of a design as PNG, as the designer shows it");
  renderCommand->add_option("DESIGN", render.design, designHelp)->required();
  renderCommand->add_option("--client", render.client, "the client files' folder")->required();
  // Kept so that its count can be read after parsing.
  CLI::Option* pageOption =
      renderCommand
          ->add_option("--page", render.page,
                       "the page, 0 to 9 (default: the design's current page)")
          ->check(CLI::Range(0, kPageCount - 1));
  renderCommand->add_flag("--no-background", render.noBackground,
                          "leaves out page 0, which otherwise lies beneath the others while the "
                          "design shows it");
  renderCommand->add_flag("--client-text", render.clientText,
                          "draws texts, text entries and HTML as the client does, with the "
                          "folder's unifont1.mul and hues.mul");
  renderCommand->add_option("-o,--output", render.output, "the PNG file to write")->required();

  ExportArguments exporting;
  std::vector<std::string> keys;
  // The --format choices come from the export formats table, so each format listed there is
  // accepted.
  for (const ExportFormat& format : ExportFormats()) {
    keys.emplace_back(format.key);
  }
  CLI::App* exportCommand =
      app.add_subcommand("export", "Writes a design in a server's format or as a gump script");
  exportCommand->add_option("DESIGN", exporting.design, designHelp)->required();
  exportCommand->add_option("--format", exporting.format, "the output format")
      ->required()
      ->check(CLI::IsMember(keys));
  exportCommand->add_option("-o,--output", exporting.output,
                            "the file to write (default: standard output)");

  ImportArguments importing;
  CLI::App* importCommand = app.add_subcommand("import", "Reads a gump script into a design file");
  importCommand->add_option("SCRIPT", importing.script, "the gump script (.ini)")->required();
  importCommand->add_option("--client", importing.client,
                            "the client files' folder, for the sizes of images and texts");
  importCommand->add_option("-o,--output", importing.output, "the design file to write (.mgump)")
      ->required();

  std::string infoClient;
  CLI::App* infoCommand =
      app.add_subcommand("info", "Tells what a client folder holds: its kind, images and fonts");
  infoCommand->add_option("--client", infoClient, "the client files' folder")->required();

  // CLI11 would only say a command is required; a misspelt one is named.
  const std::vector<CLI::App*> commands = {renderCommand, exportCommand, importCommand,
                                           infoCommand};
  // Only the first argument is checked; one starting with '-', such as --help, goes on to CLI11.
  // For example, "rendr" prints "no such command" and returns kExitUsage.
  if (!arguments.empty() && !arguments.front().starts_with('-') &&
      std::none_of(commands.begin(), commands.end(), [&](const CLI::App* command) {
        return command->check_name(arguments.front());
      })) {
    err << kProgram << ": " << arguments.front()
        << ": no such command (render, export, import or info; see " << kProgram << " --help)\n";
    return kExitUsage;
  }

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp& help) {
    // A help request prints through app.exit, which returns its own status.
    return app.exit(help, out, err);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help, out, err);
  } catch (const CLI::ParseError& error) {
    err << kProgram << ": " << OneLine(error.what()) << " (see " << kProgram << " --help)\n";
    return kExitUsage;
  }
  // This must run after parse, since count() reports what parsing found.
  render.pageGiven = pageOption->count() > 0;

  std::optional<Failure> failure;
  try {
    // The require_subcommand(1) setting leaves at most one of these parsed.
    if (renderCommand->parsed()) {
      failure = Render(render, err);
    } else if (exportCommand->parsed()) {
      failure = Export(exporting, out, err);
    } else if (importCommand->parsed()) {
      failure = Import(importing, err);
    } else if (infoCommand->parsed()) {
      failure = Info(infoClient, out);
    }
  } catch (const std::bad_alloc&) {
    failure = Failure{"morvane-cli", "there is not enough memory"};
  }
  // Each failure is reported once, here, after the command has returned.
  if (failure) {
    ReportFailure(err, *failure);
    return kExitFailure;
  }
  return kExitSuccess;
}
