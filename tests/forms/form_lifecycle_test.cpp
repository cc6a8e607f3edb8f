#include "forms/form_lifecycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quorvel::forms {
namespace {

// Writes each event into a log; QueryUnload cancels while `cancelNext` is set.
class LoggingForm : public FormEvents {
 public:
  std::vector<std::string> log;
  bool cancelNext = false;
  std::function<void()> duringUnload;

  void OnLoad() override { log.push_back("Load"); }
  void OnResize() override { log.push_back("Resize"); }
  void OnQueryUnload(UnloadCause cause, bool& cancel) override {
    log.push_back(cause == UnloadCause::CloseBox ? "QueryUnload(close box)"
                  : cause == UnloadCause::System ? "QueryUnload(system)"
                                                 : "QueryUnload(code)");
    cancel = cancelNext;
    cancelNext = false;
  }
  void OnUnload() override {
    log.push_back("Unload");
    if (duringUnload) duringUnload();
  }
};

using Step = std::function<void(FormLifecycle&, LoggingForm&)>;

struct LifeCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> events;
  FormState finalState;
};

const Step kLoad = [](FormLifecycle& life, LoggingForm&) { life.Load(); };
const Step kDisplay = [](FormLifecycle& life, LoggingForm&) { life.Displayed(); };
const Step kResize = [](FormLifecycle& life, LoggingForm&) { life.Resized(); };
const Step kUnload = [](FormLifecycle& life, LoggingForm&) { life.RequestUnload(UnloadCause::Code); };
const Step kCloseBox = [](FormLifecycle& life, LoggingForm&) { life.RequestUnload(UnloadCause::CloseBox); };
const Step kCancelNext = [](FormLifecycle&, LoggingForm& form) { form.cancelNext = true; };
const Step kDestroyed = [](FormLifecycle& life, LoggingForm&) { life.WindowDestroyed(); };
const Step kAbandon = [](FormLifecycle& life, LoggingForm&) { life.Abandon(); };

TEST(FormLifecycle, RaisesEventsInTheirOrder) {
  const LifeCase cases[] = {
      {"load alone raises Load", {kLoad}, {"Load"}, FormState::Loaded},
      {"a second load raises nothing", {kLoad, kLoad}, {"Load"}, FormState::Loaded},
      {"the first display raises Resize once",
       {kLoad, kDisplay, kDisplay},
       {"Load", "Resize"},
       FormState::Loaded},
      {"a resize before the first display raises nothing",
       {kLoad, kResize, kDisplay, kResize},
       {"Load", "Resize", "Resize"},
       FormState::Loaded},
      {"unload asks, then unloads",
       {kLoad, kUnload},
       {"Load", "QueryUnload(code)", "Unload"},
       FormState::Gone},
      {"the close box says so",
       {kLoad, kCloseBox},
       {"Load", "QueryUnload(close box)", "Unload"},
       FormState::Gone},
      {"a cancelled unload keeps the form",
       {kLoad, kCancelNext, kCloseBox},
       {"Load", "QueryUnload(close box)"},
       FormState::Loaded},
      {"unloading what is not loaded raises nothing", {kUnload}, {}, FormState::NotLoaded},
      {"a window destroyed from outside raises Unload without asking",
       {kLoad, kDestroyed},
       {"Load", "Unload"},
       FormState::Gone},
      {"a form abandoned by its owner goes without events",
       {kLoad, kAbandon, kUnload},
       {"Load"},
       FormState::Gone},
      {"a form that went may load again",
       {kLoad, kUnload, kLoad},
       {"Load", "QueryUnload(code)", "Unload", "Load"},
       FormState::Loaded},
  };
  for (const LifeCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoggingForm form;
    FormsProgram program;
    FormLifecycle life(form, program);
    for (const Step& step : c.steps) step(life, form);
    EXPECT_EQ(form.log, c.events);
    EXPECT_EQ(life.State(), c.finalState);
    EXPECT_EQ(program.LoadedForms(), c.finalState == FormState::Loaded ? 1 : 0);
  }
}

TEST(FormLifecycle, AnUnloadAskedForDuringUnloadIsTheSameOne) {
  LoggingForm form;
  FormsProgram program;
  FormLifecycle life(form, program);
  form.duringUnload = [&] { life.RequestUnload(UnloadCause::Code); };
  life.Load();
  EXPECT_TRUE(life.RequestUnload(UnloadCause::Code));
  EXPECT_EQ(form.log, (std::vector<std::string>{"Load", "QueryUnload(code)", "Unload"}));
}

TEST(FormLifecycle, TheLoadedFormsAreCountedForTheLifeOfTheProgram) {
  LoggingForm first, second;
  FormsProgram program;
  FormLifecycle a(first, program), b(second, program);
  a.Load();
  b.Load();
  EXPECT_EQ(program.LoadedForms(), 2);
  a.RequestUnload(UnloadCause::Code);
  b.WindowDestroyed();
  EXPECT_EQ(program.LoadedForms(), 0);
}

TEST(FormLifecycle, NoEventRunsOnceTheProgramIsEnding) {
  LoggingForm form;
  FormsProgram program, other;
  FormLifecycle life(form, program);
  life.Load();
  form.log.clear();
  program.End();
  life.Displayed();
  life.Resized();
  EXPECT_FALSE(life.RequestUnload(UnloadCause::System));
  life.WindowDestroyed();
  EXPECT_TRUE(form.log.empty());
  EXPECT_TRUE(program.Ending());
  EXPECT_FALSE(other.Ending()) << "ending one program leaves another as it was";
}

}  // namespace
}  // namespace quorvel::forms
