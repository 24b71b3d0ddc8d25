// Spoils the authored data one field at a time and runs the real game on each spoilt copy, to
// show that no single bad edit crashes it: every run must exit 0 (the value was in range) or 1
// (refused, naming the file). Anything else — a signal, another code, a hang — is a failure.
//
//   build/mutate_assets [--minutes M] [--jobs J] [--seed S] [--binary PATH] [--assets DIR]
//                       [--args "ARGS"]... [--timeout SECONDS] [--report PATH] [--keep DIR] [--only TEXT]
//                       [--list-accepted]
//
// Each mutation is run once per --args set (default "--headless --seconds 2"), in a private copy
// of the asset folder that the game is pointed at with STICKDUEL_ASSETS. Mutations run in a
// shuffled order (by --seed) until all are done or the time is up. Exits 1 when a run failed.
// A sanitizer build works too (--binary build-asan/stickduel): its reports exit 86, a failure.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;  // keeps the authored order, so a spoilt file reads like the original

// Stands for the spoilt value in the dumped text, then is replaced by the literal itself: that
// is how numbers no JSON writer would produce (1e400) get into a file.
const std::string kSentinel = "\"@@MUTATION@@\"";
const char* kUnknownField = "zzUnknownField";

struct Mutation {
  std::string file;     // relative to the asset folder, with '/'
  std::string pointer;  // JSON pointer of the node changed ("" for the whole file)
  std::string kind;     // what was done, for the tables: "1e400", "remove field", …
  std::string field;    // the loader's name of the node ("maps[0].pieces[1].size"), "" for the file
  std::string text;     // the whole spoilt file
};

enum class Outcome { Ran, RefusedNamed, RefusedFileOnly, RefusedUnnamed, Failure };

struct Result {
  Outcome outcome = Outcome::Ran;
  std::string detail;  // exit code or signal, and the last line of stderr
};

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The loaders' way of naming a node: keys joined by '.', indices as [i].
std::string FieldName(const std::vector<std::string>& keys, const std::vector<bool>& isIndex) {
  std::string out;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (isIndex[i])
      out += "[" + keys[i] + "]";
    else
      out += (out.empty() ? "" : ".") + keys[i];
  }
  return out;
}

std::string Pointer(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) out += "/" + k;
  return out;
}

// "<file>:<line>:", as the reader reports a fault of the text.
bool NamesLine(const std::string& err, const std::string& file) {
  for (size_t at = err.find(file + ":"); at != std::string::npos; at = err.find(file + ":", at + 1)) {
    const size_t next = at + file.size() + 1;
    if (next < err.size() && std::isdigit(static_cast<unsigned char>(err[next]))) return true;
  }
  return false;
}

std::string FormatNumber(double d) {
  std::ostringstream s;
  s.precision(17);
  s << d;
  return s.str();
}

class Generator {
 public:
  Generator(std::string file, const Json& doc, const std::string& raw) : file(std::move(file)), doc(doc) {
    // Whole-file faults: an empty file, a cut-off one, the wrong top-level kind.
    Add("", "", "empty file", std::string());
    Add("", "", "cut in half", raw.substr(0, raw.size() / 2));
    Add("", "", "wrong top-level type", doc.is_array() ? std::string("{}") : std::string("[]"));
    Walk(doc);
  }
  std::vector<Mutation> out;

 private:
  void Add(const std::string& pointer, const std::string& field, const std::string& kind, std::string text) {
    out.push_back({file, pointer, kind, field, std::move(text)});
  }
  // The document with the node at `ptr` replaced by `literal`, as text.
  std::string Replaced(const Json::json_pointer& ptr, const std::string& literal) const {
    Json copy = doc;
    copy[ptr] = "@@MUTATION@@";
    std::string text = copy.dump(2);
    text.replace(text.find(kSentinel), kSentinel.size(), literal);
    return text;
  }
  void Literal(const std::string& kind, const std::string& literal) {
    const Json::json_pointer ptr(Pointer(keys));
    Add(ptr.to_string(), FieldName(keys, isIndex), kind, Replaced(ptr, literal));
  }
  void Edited(const std::string& kind, const std::function<void(Json&)>& edit, const std::string& field) {
    Json copy = doc;
    edit(copy[Json::json_pointer(Pointer(keys))]);
    Add(Pointer(keys), field, kind, copy.dump(2));
  }

  void Walk(const Json& node) {
    const std::string here = FieldName(keys, isIndex);
    if (!keys.empty()) {
      // Wrong types and the hostile numbers, wherever a value stands.
      for (const char* lit : {"null", "true", "\"x\"", "[]", "{}"}) {
        if ((node.is_boolean() && std::string(lit) == "true") || (node.is_array() && std::string(lit) == "[]") ||
            (node.is_object() && std::string(lit) == "{}"))
          continue;
        Literal(std::string("wrong type ") + lit, lit);
      }
      for (const char* lit : {"1e400", "-1e400", "1e308", "-1e308", "1e20", "-1", "0"}) Literal(lit, lit);
    }
    if (node.is_number()) {
      const double d = node.get<double>();
      Literal("0.5", "0.5");
      Literal("1e-30", "1e-30");
      Literal("x10", FormatNumber(d * 10));
      Literal("x1000", FormatNumber(d * 1000));
    } else if (node.is_string()) {
      Literal("empty string", "\"\"");
    } else if (node.is_array() && !node.empty()) {
      Edited(
          "drop last entry", [](Json& a) { a.erase(a.size() - 1); }, here);
      Edited(
          "repeat last entry", [](Json& a) { a.push_back(a.back()); }, here);
    } else if (node.is_object()) {
      Edited(
          "unknown field", [](Json& o) { o[kUnknownField] = 1; },
          here.empty() ? kUnknownField : here + "." + kUnknownField);
      for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string key = it.key();
        Edited(
            "remove field", [key](Json& o) { o.erase(key); }, here.empty() ? key : here + "." + key);
      }
    }
    if (node.is_array()) {
      for (size_t i = 0; i < node.size(); ++i) Descend(std::to_string(i), true, node[i]);
    } else if (node.is_object()) {
      for (auto it = node.begin(); it != node.end(); ++it) Descend(it.key(), false, it.value());
    }
  }
  void Descend(const std::string& key, bool index, const Json& child) {
    keys.push_back(key);
    isIndex.push_back(index);
    Walk(child);
    keys.pop_back();
    isIndex.pop_back();
  }

  std::string file;
  const Json& doc;
  std::vector<std::string> keys;
  std::vector<bool> isIndex;
};

struct Options {
  double minutes = 1;
  int jobs = 2;
  unsigned seed = 1;
  std::string binary = "build/stickduel";
  std::string assets = STICKDUEL_ASSET_DIR;
  std::vector<std::string> args;
  double timeout = 30;
  std::string report;
  std::string keep;
  std::string only;       // run only the files whose path contains this
  bool accepted = false;  // also list every mutation the game ran with
};

std::vector<std::string> Split(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// One copy of the asset folder per job: data files copied (they get spoilt), the rest linked.
void Mirror(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(e.path(), from);
    if (e.is_directory())
      fs::create_directories(target);
    else if (e.path().extension() == ".json")
      fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
    else
      fs::create_symlink(fs::absolute(e.path()), target);
  }
}

class Runner {
 public:
  Runner(const Options& opt, fs::path work) : opt(opt), work(std::move(work)) {
    Mirror(opt.assets, this->work / "assets");
  }

  Result Run(const Mutation& m) {
    const fs::path file = work / "assets" / m.file;
    const std::string original = ReadText(file);
    WriteText(file, m.text);
    Result worst;
    for (const std::string& args : opt.args) {
      Result r = RunOnce(m, args);
      if (static_cast<int>(r.outcome) > static_cast<int>(worst.outcome)) worst = r;
      if (r.outcome != Outcome::Ran) break;  // a refusal is the same with every argument set
    }
    WriteText(file, original);
    return worst;
  }

 private:
  Result RunOnce(const Mutation& m, const std::string& args) {
    for (const char* stale : {"save.sqlite", "save.sqlite-wal", "save.sqlite-shm", "log.txt"}) fs::remove(work / stale);
    for (const auto& e : fs::directory_iterator(work))
      if (e.path().filename().string().rfind("save.sqlite.corrupt-", 0) == 0) fs::remove(e.path());
    std::vector<std::string> argv = {opt.binary};
    for (const std::string& a : Split(args)) argv.push_back(a);
    for (const std::string& a :
         {std::string("--save"), (work / "save.sqlite").string(), std::string("--log"), (work / "log.txt").string()})
      argv.push_back(a);
    std::vector<std::string> env = {"STICKDUEL_ASSETS=" + (work / "assets").string(), "SDL_AUDIODRIVER=dummy",
                                    "SDL_VIDEODRIVER=offscreen"};
    // A sanitizer report exits 1 by default, which would read as a refusal.
    std::string asan = "ASAN_OPTIONS=exitcode=86", ubsan = "UBSAN_OPTIONS=exitcode=86";
    for (char** e = environ; *e; ++e) {
      const std::string kv = *e;
      if (kv.rfind("ASAN_OPTIONS=", 0) == 0)
        asan = kv + ":exitcode=86";
      else if (kv.rfind("UBSAN_OPTIONS=", 0) == 0)
        ubsan = kv + ":exitcode=86";
      else if (kv.rfind("STICKDUEL_ASSETS=", 0) != 0 && kv.rfind("SDL_AUDIODRIVER=", 0) != 0 &&
               kv.rfind("SDL_VIDEODRIVER=", 0) != 0)
        env.push_back(kv);
    }
    env.push_back(asan);
    env.push_back(ubsan);
    std::vector<char*> cargv, cenv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (std::string& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    const std::string errPath = (work / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // A binary being rebuilt is missing for a moment: wait a little before calling it a failure.
    int spawned = -1;
    for (int attempt = 0; attempt < 5 && spawned != 0; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
      spawned = posix_spawn(&pid, opt.binary.c_str(), &actions, nullptr, cargv.data(), cenv.data());
    }
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {Outcome::Failure, "cannot start " + opt.binary + ": " + std::strerror(spawned)};
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(opt.timeout);
    bool hung = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        hung = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string err = ReadText(errPath);
    std::string last = err.substr(0, err.find_last_not_of('\n') + 1);
    last = last.substr(last.find_last_of('\n') == std::string::npos ? 0 : last.find_last_of('\n') + 1);
    Result r;
    if (hung) {
      r.outcome = Outcome::Failure;
      r.detail = "no exit after " + FormatNumber(opt.timeout) + " s";
    } else if (WIFSIGNALED(status)) {
      r.outcome = Outcome::Failure;
      r.detail = std::string("signal ") + strsignal(WTERMSIG(status)) + ": " + last;
    } else if (WEXITSTATUS(status) == 0) {
      r.outcome = Outcome::Ran;
    } else if (WEXITSTATUS(status) == 1) {
      const bool file = err.find(m.file) != std::string::npos;
      // The field or one of its parents ("maps[1].spawnPoints[0]" for one coordinate), or a line.
      bool named = m.field.empty() || NamesLine(err, m.file);
      for (std::string f = m.field; !named && !f.empty();) {
        named = err.find(": " + f + ":") != std::string::npos || err.find(": " + f + "[") != std::string::npos ||
                err.find(": " + f + ".") != std::string::npos;
        const size_t cut = f.find_last_of(".[");
        f = cut == std::string::npos ? std::string() : f.substr(0, cut);
      }
      r.outcome = !file ? Outcome::RefusedUnnamed : named ? Outcome::RefusedNamed : Outcome::RefusedFileOnly;
      r.detail = last;
    } else {
      r.outcome = Outcome::Failure;
      r.detail = "exit " + std::to_string(WEXITSTATUS(status)) + ": " + last;
    }
    return r;
  }

  const Options& opt;
  fs::path work;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "mutate_assets: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--minutes")
      o.minutes = std::atof(value().c_str());
    else if (a == "--jobs")
      o.jobs = std::max(1, std::atoi(value().c_str()));
    else if (a == "--seed")
      o.seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
    else if (a == "--binary")
      o.binary = value();
    else if (a == "--assets")
      o.assets = value();
    else if (a == "--args")
      o.args.push_back(value());
    else if (a == "--timeout")
      o.timeout = std::atof(value().c_str());
    else if (a == "--report")
      o.report = value();
    else if (a == "--keep")
      o.keep = value();
    else if (a == "--only")
      o.only = value();
    else if (a == "--list-accepted")
      o.accepted = true;
    else
      return false;
  }
  if (o.args.empty()) o.args.push_back("--headless --seconds 2");
  return o.minutes > 0 && o.timeout > 0;
}

const char* Name(Outcome o) {
  switch (o) {
    case Outcome::Ran:
      return "ran (exit 0)";
    case Outcome::RefusedNamed:
      return "refused, file and field or line named (exit 1)";
    case Outcome::RefusedFileOnly:
      return "refused, file named (exit 1)";
    case Outcome::RefusedUnnamed:
      return "refused without naming the file (exit 1)";
    case Outcome::Failure:
      return "crash, other exit or hang (failure)";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseOptions(argc, argv, opt)) {
    std::fputs(
        "usage: mutate_assets [--minutes M] [--jobs J] [--seed S] [--binary PATH] [--assets DIR]\n"
        "                     [--args \"ARGS\"]... [--timeout SECONDS] [--report PATH] [--keep DIR] [--only TEXT]\n"
        "                     [--list-accepted]\n",
        stderr);
    return 2;
  }
  if (!fs::exists(opt.binary)) {
    std::fprintf(stderr, "mutate_assets: no game binary at %s (build it first, or give --binary)\n",
                 opt.binary.c_str());
    return 2;
  }
  opt.binary = fs::absolute(opt.binary).string();

  std::vector<Mutation> all;
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(opt.assets)) {
    if (e.is_regular_file() && e.path().extension() == ".json" &&
        fs::relative(e.path(), opt.assets).generic_string().find(opt.only) != std::string::npos)
      files.push_back(fs::relative(e.path(), opt.assets).generic_string());
  }
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) {
    const std::string raw = ReadText(fs::path(opt.assets) / f);
    Json doc = Json::parse(raw, nullptr, false);
    if (doc.is_discarded()) {
      std::fprintf(stderr, "mutate_assets: %s is not valid JSON to start from; skipped\n", f.c_str());
      continue;
    }
    Generator g(f, doc, raw);
    for (Mutation& m : g.out) all.push_back(std::move(m));
  }
  std::shuffle(all.begin(), all.end(), std::mt19937(opt.seed));

  const fs::path work = fs::temp_directory_path() / ("stickduel-mutate-" + std::to_string(getpid()));
  fs::remove_all(work);
  std::vector<Result> results(all.size());
  std::vector<char> done(all.size(), 0);
  std::atomic<size_t> next{0};
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::duration<double>(opt.minutes * 60);
  std::mutex printing;
  std::vector<std::thread> workers;
  for (int j = 0; j < opt.jobs; ++j) {
    workers.emplace_back([&, j] {
      Runner runner(opt, work / ("job" + std::to_string(j)));
      for (size_t i; std::chrono::steady_clock::now() < deadline && (i = next++) < all.size();) {
        results[i] = runner.Run(all[i]);
        done[i] = 1;
        if (results[i].outcome == Outcome::Failure) {
          std::lock_guard<std::mutex> lock(printing);
          std::fprintf(stderr, "FAILURE %s %s [%s]: %s\n", all[i].file.c_str(), all[i].pointer.c_str(),
                       all[i].kind.c_str(), results[i].detail.c_str());
          if (!opt.keep.empty()) {
            fs::create_directories(opt.keep);
            WriteText(
                fs::path(opt.keep) / ("failure-" + std::to_string(i) + "-" + fs::path(all[i].file).filename().string()),
                all[i].text);
          }
        }
      }
    });
  }
  for (std::thread& t : workers) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fs::remove_all(work);

  // The tables: outcomes by file, outcomes by kind of mutation, and every failure.
  std::map<std::string, std::map<Outcome, int>> byFile, byKind;
  std::map<Outcome, int> total;
  size_t ran = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (!done[i]) continue;
    ++ran;
    ++byFile[all[i].file][results[i].outcome];
    ++byKind[all[i].kind][results[i].outcome];
    ++total[results[i].outcome];
  }
  std::ostringstream r;
  const Outcome kinds[] = {Outcome::Ran, Outcome::RefusedNamed, Outcome::RefusedFileOnly, Outcome::RefusedUnnamed,
                           Outcome::Failure};
  r << "Mutations run: " << ran << " of " << all.size() << " in " << static_cast<int>(seconds) << " s, " << opt.jobs
    << " jobs, seed " << opt.seed << ", each run as:";
  for (const std::string& a : opt.args) r << " `" << a << "`";
  r << "\n\n| Outcome | Runs |\n|---|---|\n";
  for (Outcome o : kinds) r << "| " << Name(o) << " | " << total[o] << " |\n";
  auto table = [&](const char* title, const std::map<std::string, std::map<Outcome, int>>& rows) {
    r << "\n| " << title << " | ran | refused, named | refused, file only | refused, unnamed | failures |\n";
    r << "|---|---|---|---|---|---|\n";
    for (const auto& [name, counts] : rows) {
      r << "| " << name;
      for (Outcome o : kinds) r << " | " << (counts.count(o) ? counts.at(o) : 0);
      r << " |\n";
    }
  };
  table("File", byFile);
  table("Mutation", byKind);
  r << "\nFailures:\n";
  bool any = false;
  for (size_t i = 0; i < all.size(); ++i) {
    if (!done[i] || results[i].outcome != Outcome::Failure) continue;
    any = true;
    r << "- " << all[i].file << " `" << all[i].pointer << "` " << all[i].kind << ": " << results[i].detail << "\n";
  }
  if (!any) r << "- none\n";
  r << "\nRefused without naming the field (file named only):\n";
  any = false;
  for (size_t i = 0; i < all.size(); ++i) {
    if (!done[i] || results[i].outcome != Outcome::RefusedFileOnly) continue;
    any = true;
    r << "- " << all[i].file << " `" << all[i].pointer << "` " << all[i].kind << ": " << results[i].detail << "\n";
  }
  if (!any) r << "- none\n";
  if (opt.accepted) {
    r << "\nAccepted (exit 0):\n";
    for (size_t i = 0; i < all.size(); ++i) {
      if (done[i] && results[i].outcome == Outcome::Ran)
        r << "- " << all[i].file << " `" << all[i].pointer << "` " << all[i].kind << "\n";
    }
  }
  std::fputs(r.str().c_str(), stdout);
  if (!opt.report.empty()) WriteText(opt.report, r.str());
  return total[Outcome::Failure] > 0 ? 1 : 0;
}
