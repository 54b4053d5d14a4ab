// What a scripted run is asked to do: the tasks this process runs, numbered
// within the whole run, the stream each starts from, and the opening answers
// the options give.
#include "run/plan/run_plan.h"

#include <gtest/gtest.h>

#include "io/text_field.h"
#include "run/plan/stream_seed.h"

namespace varokin {
namespace {

ParameterSets ThreeSets() {
  ParameterSets sets;
  sets.sets = {ParameterSet{1, "a", {}}, ParameterSet{2, "b", {}}, ParameterSet{3, "c", {}}};
  return sets;
}

std::vector<std::pair<int32_t, int32_t>> SetsAndReplicates(const RunPlan& plan) {
  std::vector<std::pair<int32_t, int32_t>> tasks;
  for (const SweepTask& task : plan.tasks) tasks.emplace_back(task.set->number, task.replicate);
  return tasks;
}

TEST(RunPlan, TheTasksOfTheChosenSetsSetMajor) {
  const ParameterSets sets = ThreeSets();
  RunOptions o;
  o.sets = {1, 3};
  o.replicates = 2;
  o.seed = 9;
  const RunPlan whole(o, sets, false);
  using Tasks = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(SetsAndReplicates(whole), (Tasks{{1, 1}, {1, 2}, {3, 1}, {3, 2}}));
  EXPECT_EQ(whole.tasks[2].number, 3);
  EXPECT_EQ(whole.taskCount, 4);
  EXPECT_TRUE(whole.Sweep());

  // One task alone keeps its number within the whole run.
  o.task = 3;
  const RunPlan alone(o, sets, false);
  EXPECT_EQ(SetsAndReplicates(alone), (Tasks{{3, 1}}));
  EXPECT_EQ(alone.tasks.front().number, 3);
  EXPECT_EQ(alone.taskCount, 4);

  RunOptions plain;
  plain.seed = 9;
  EXPECT_FALSE(RunPlan(plain, sets, false).Sweep());
}

TEST(RunPlan, EveryTaskHasItsOwnStreamUnlessThereIsOne) {
  const ParameterSets sets = ThreeSets();
  RunOptions o;
  o.seed = 4000000000u;
  o.replicates = 2;
  const RunPlan plan(o, sets, false);
  const SetIdentity identity = plan.IdentityOf(plan.tasks[3]);  // set 2, replicate 2
  EXPECT_EQ(identity.number, 2);
  EXPECT_EQ(identity.replicate, 2);
  EXPECT_EQ(identity.label, "b");
  EXPECT_EQ(identity.replicates, 2);
  EXPECT_EQ(identity.streamSeed, SetStreamSeed(4000000000u, 2, 2));

  RunOptions one;
  one.seed = 4000000000u;
  one.oneStream = true;
  const RunPlan oneStream(one, sets, true);
  EXPECT_EQ(oneStream.IdentityOf(oneStream.tasks[2]).streamSeed, static_cast<int32_t>(4000000000u));
}

TEST(RunPlan, OpeningAnswersFromTheOptions) {
  const ParameterSets sets = ThreeSets();
  struct Case {
    char source;
    std::string distribution;
    bool bodyWeights, assemblage;
    SpeciesSource expectedSource;
    YesNo bodyWeight;
  };
  // Generated species leave the body weights as they are.
  const YesNo untouched = RunSettings{}.BodyWeight;
  for (const Case& c : {
           Case{'g', "", true, false, SpeciesSource::generated, untouched},
           Case{'m', "data/d.txt", true, false, SpeciesSource::modelFile, YesNo::yes},
           // An assemblage file is told by its name without the folder, and
           // carries no body weights.
           Case{'o', "data/Ass1.txt", true, true, SpeciesSource::otherFile, YesNo::no},
           Case{'m', "data/ass1.txt", false, true, SpeciesSource::modelFile, YesNo::no},
           Case{'m', "Ass/d.txt", true, false, SpeciesSource::modelFile, YesNo::yes},
       }) {
    RunOptions o;
    o.params = "runs/p.csv";
    o.ending = "Wet";
    o.source = c.source;
    o.distribution = c.distribution;
    o.bodyWeights = c.bodyWeights;
    o.initial = true;
    const RunPlan plan(o, sets, false);
    EXPECT_EQ(plan.AssemblageFile(), c.assemblage) << c.distribution;
    EXPECT_EQ(plan.FileSource(), c.source != 'g');
    const RunParameters s = plan.OpeningAnswers();
    EXPECT_EQ(s.Source, c.expectedSource) << c.distribution;
    EXPECT_EQ(s.BodyWeight, c.bodyWeight) << c.distribution;
    EXPECT_EQ(s.Ending, Padded("Wet", 50));
    EXPECT_EQ(s.InputName, Padded("runs/p.csv", 50));
    EXPECT_EQ(s.PrintInitial, YesNo::yes);
    EXPECT_EQ(s.PrintGrid, YesNo::no);
    EXPECT_EQ(s.BatchRun, YesNo::yes);
  }
}

}  // namespace
}  // namespace varokin
