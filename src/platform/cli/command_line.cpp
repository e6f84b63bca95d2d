/*
 * Sets up CLI11 apps with a common help layout and standard options, and turns the result of a
 * parse into an Outcome, so that CLI11's parse errors become text and an exit code. A program
 * calls NewApp, adds its own options, then calls AddStandardOptions and finally Parse. NonEmpty
 * and OneOf make validators to attach to options.
 */
#include "platform/cli/command_line.h"

#include <algorithm>

#ifndef POSEGAME_VERSION
#error "the build defines POSEGAME_VERSION from the project's version"
#endif

namespace platform::cli {
namespace {

/// CLI11's layout with GNU's order (usage line first, then what the program
/// does) and option lines that show only the value's name.
class Formatter final : public CLI::Formatter {
 public:
  // Left empty because make_usage prints the description after the usage line; otherwise it would
  // appear twice.
  std::string make_description(const CLI::App*) const override { return {}; }
  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string usage = CLI::Formatter::make_usage(app, std::move(name));
    std::string description = app->get_description();
    while (!description.empty() && description.back() == '\n') description.pop_back();
    return description.empty() ? usage : usage + description + "\n";
  }
  std::string make_option_opts(const CLI::Option* opt) const override {
    // Flags have a type size of 0 and take no value, so nothing follows their names; an option
    // whose type name is LEVEL gets " LEVEL".
    if (opt->get_positional() || opt->get_type_size() == 0 || opt->get_type_name().empty()) return {};
    return " " + opt->get_type_name();
  }
};

}  // namespace

const char* Version() { return POSEGAME_VERSION; }

std::unique_ptr<CLI::App> NewApp(const std::string& program, const std::string& description) {
  auto app = std::make_unique<CLI::App>(description, program);
  app->formatter(std::make_shared<Formatter>());
  app->get_formatter()->column_width(26);
  // Options copy these defaults when they are added, so this must come before the program adds its
  // own. A repeated option then takes its last value instead of being an error.
  app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app->set_help_flag();  // added again by AddStandardOptions, after the program's own options
  return app;
}

// The callbacks keep a reference to `level`, so it must outlive the parsing of `app`.
void AddStandardOptions(CLI::App& app, LogLevel& level) {
  app.set_help_flag("-h,--help", "show this text and exit");
  app.set_version_flag("--version", app.get_name() + " " + Version(), "show the version and exit");
  app.add_option_function<std::string>(
         "--log-level", [&level](const std::string& name) { level = LogLevelNamed(name).value_or(LogLevel::Info); },
         "what the log prints: error, warning,\ninfo (the default) or debug")
      ->check(OneOf({"error", "warning", "info", "debug"}))
      ->type_name("LEVEL")
      ->trigger_on_parse();
  // Each of the three sets the level as soon as it is read, so the last counts.
  app.add_flag_callback(
         "-q,--quiet", [&level] { level = LogLevel::Error; }, "print errors only (--log-level error)")
      ->trigger_on_parse();
  // "-q -v" ends at Debug and "-v -q" at Error.
  app.add_flag_callback(
         "-v,--verbose", [&level] { level = LogLevel::Debug; }, "print everything (--log-level debug)")
      ->trigger_on_parse();
}

CLI::Validator NonEmpty() {
  // A validator returns an empty string to accept the value and the error text to refuse it.
  return CLI::Validator([](std::string& value) { return value.empty() ? "needs a value that is not empty" : ""; }, "",
                        "NonEmpty");
}

CLI::Validator OneOf(std::vector<std::string> choices) {
  return CLI::Validator(
      [choices](std::string& value) {
        // The lambda holds its own copy of the choices, because it runs long after OneOf has
        // returned. With choices a and b, the value c gives "needs one of a, b; got 'c'".
        if (std::find(choices.begin(), choices.end(), value) != choices.end()) return std::string();
        std::string list;
        for (const auto& c : choices) list += (list.empty() ? "" : ", ") + c;
        return "needs one of " + list + "; got '" + value + "'";
      },
      "", "OneOf");
}

Outcome Parse(CLI::App& app, const std::vector<std::string>& args) {
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  Outcome outcome;
  // CLI11's help and version requests are ParseErrors too, so their handlers must come before the
  // general one, which would answer them with exit code 2.
  try {
    app.parse(reversed);
    // Reached only when parse returns normally; a request for help or the version throws and
    // leaves this unset.
    outcome.run = true;
  } catch (const CLI::CallForHelp&) {
    outcome.out = app.help();
  } catch (const CLI::CallForVersion& e) {
    outcome.out = std::string(e.what()) + "\n";
  } catch (const CLI::ParseError& e) {
    outcome.exitCode = 2;
    outcome.err = ErrorText(app.get_name(), e.what());
  }
  return outcome;
}

}  // namespace platform::cli
