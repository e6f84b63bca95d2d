/*
 * Binds each command-line option to a field of an Options through CLI11, so parsing fills the
 * struct directly. Parsing and the help text each build their own parser from the same table, so
 * an option added there reaches both. A parser refers to the Options it was built on and must not
 * be used after that object is gone.
 */
#include "app/command_line.h"

#include "platform/cli/command_line.h"

namespace app {
namespace {

constexpr const char* kDescription =
    "Plays the pose game in a window; without a display use --headless. Drag the character's\n"
    "hands and feet until they hold the pose the outlined figure shows.\n";

constexpr const char* kFooter =
    "Environment:\n"
    "  POSEGAME_ASSETS    folder of the game's assets (scene lists, scenes, prefabs); by default\n"
    "                     ../share/posegame beside the program, in an installed game and in a\n"
    "                     build folder alike (where it links to the source tree's assets)\n"
    "  POSEGAME_FONT_DIR  folder searched first for DejaVuSans.ttf and DejaVuSans-Bold.ttf;\n"
    "                     then fontconfig's match for DejaVu Sans, then the system's font folders\n"
    "  XDG_DATA_HOME      the per-user data folder is $XDG_DATA_HOME/posegame\n"
    "                     (default ~/.local/share/posegame)";

// T is deduced from the rule, so it has to match the type of the option's field. With
// kFixedDtRule, 0.05 passes, while 0.2 is above kMaxFixedDt and is refused with the rule's
// wording.
template <class T>
CLI::Validator Checked(NumberRule<T> rule) {
  return platform::cli::Number<T>(rule.what, rule.accept);
}

/// The option table of posegame.
void DeclareOptions(CLI::App& cli, Options& o) {
  using platform::cli::AddOptional;
  using platform::cli::NonEmpty;
  cli.add_flag("--headless", o.headless, "no window: frames render to an offscreen surface");
  cli.add_flag("--autoplay", o.autoplay, "a bot plays with the pointer as a person would");
  AddOptional(cli, "--levels", o.levels, "stop after N completed levels")->check(Checked(kLevelsRule))->type_name("N");
  AddOptional(cli, "--frames", o.frames, "stop after N frames")->check(Checked(kFramesRule))->type_name("N");
  AddOptional(cli, "--fixed-dt", o.fixedDt,
              "advance every frame by exactly SECONDS, 0.001 to 0.1\n(deterministic runs)")
      ->check(Checked(kFixedDtRule))
      ->type_name("SECONDS");
  // The field is a std::optional, so `--seed 0` is a given seed and differs from leaving the
  // option out.
  AddOptional(cli, "--seed", o.seed, "seed of the random numbers (deterministic runs)")
      ->check(Checked(kSeedRule))
      ->type_name("N");
  // An empty path in Options means the option was not given, so an empty argument is refused
  // rather than taken for the default.
  cli.add_option("--data-dir", o.dataDir,
                 "where preferences, saves and events.jsonl live\n(default: the per-user data folder)")
      ->check(NonEmpty())
      ->type_name("DIR");
  cli.add_option("--scene-list", o.sceneList, "play another scene list (level design, tests)")
      ->check(NonEmpty())
      ->type_name("FILE");
  cli.add_option("--screenshot-dir", o.screenshotDir, "write PNG screenshots at the key moments\nof each level")
      ->check(NonEmpty())
      ->type_name("DIR");
#ifdef POSEGAME_WITH_EDITOR
  // The pointer is kept for needs() below, which makes CLI11 refuse --edit-script without --edit;
  // this option must therefore be declared first.
  CLI::Option* edit = cli.add_option("--edit", o.edit, "open a level in the editor instead of playing")
                          ->check(NonEmpty())
                          ->type_name("LEVEL.json");
  cli.add_option("--edit-script", o.editScript, "with --edit: run these editor commands, then exit")
      ->check(NonEmpty())
      ->needs(edit)
      ->type_name("FILE");
  cli.add_option("--new-level", o.newLevel,
                 "make NAME.json from the level template, append it to\nthe scene list, and exit")
      ->check(NonEmpty())
      ->type_name("NAME");
#endif
  platform::cli::AddStandardOptions(cli, o.logLevel);
}

std::unique_ptr<CLI::App> MakeApp(Options& o) {
  auto cli = platform::cli::NewApp("posegame", kDescription);
  cli->footer(kFooter);
  DeclareOptions(*cli, o);
  return cli;
}

}  // namespace

// The parser writes into line.options by reference, and all of that is done before the result is
// returned.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  auto cli = MakeApp(line.options);
  line.outcome = platform::cli::Parse(*cli, args);
  return line;
}

// Nothing is parsed here; the Options only gives the table fields to bind to while the help is
// made.
std::string UsageText() {
  Options unused;
  return MakeApp(unused)->help();
}

}  // namespace app
