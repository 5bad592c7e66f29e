// Achievements and leaderboards: the unlock rule, the achievement list and score pages read from the
// plug-in's JSON without throwing, the percent and state rules, the board's loading rules and the stand-in's
// pages by collection, time span and row count.

#include <future>

#include "engine/base/Exceptions.h"
#include "services/social/VxAchievementGPGS.h"
#include "services/social/VxLeaderboardGPGS.h"
#include "services/social/VxLocalUserGPGS.h"
#include "services/social/VxScoreGPGS.h"
#include "services/social/VxSocialGPGS.h"
#include "tests/services/social/SocialFixture.h"

namespace social_testing {
namespace {

using engine::android::DesktopClass;
using engine::android::JavaKind;
using engine::android::JavaType;
using engine::android::JavaValue;
using engine::social::AchievementList;
using engine::social::ScoreList;
using engine::social::TimeScope;

// Each method scripted below lists this interface type last in its signature, and the matching
// argument is the proxy that Reply answers.
const JavaType kCallback = JavaType::Interface("com.vxkit.VxActivity.IVxKitCallback");

// Turns a callback API into a blocking call. The promise lives on this stack frame and is captured
// by reference, so the callback must run exactly once before the return: a callback that is never
// called blocks here for good, and a second set_value throws. T cannot be deduced from the
// arguments, so callers name it.
template <class T, class Start>
T Await(Start start) {
    std::promise<T> result;
    start([&](T value) { result.set_value(std::move(value)); });
    return result.get_future().get();
}

// The list type is itself optional: nullopt means the text could not be read, while a present list
// may still be empty.
AchievementList LoadAchievements() {
    return Await<AchievementList>([](auto done) { VxSocialGPGS::Instance()->LoadAchievements(done); });
}

// Capturing the arguments by reference is fine because Await does not return until the answer has
// arrived. A nullopt result means no page at all, which the tests keep apart from a page without
// rows.
std::optional<ScoreList> LoadScores(const std::string& board, VxLeaderboardType type, TimeScope scope,
                                    int rows) {
    return Await<std::optional<ScoreList>>(
        [&](auto done) { VxSocialGPGS::Instance()->LoadScores(board, type, scope, rows, done); });
}

class AchievementsTest : public SocialTest {
protected:
    // A social class that answers every load with the next of `answers` and records the calls' arguments.
    void ScriptAnswers(std::vector<std::string> answers) {
        // The queue is shared because `next` is copied into both load handlers. Achievement and
        // score loads therefore draw from one sequence in call order, and a test must list its
        // answers in that order. Once the queue has run out a load gets empty text, which the
        // service treats as a failed load.
        auto queue = std::make_shared<std::vector<std::string>>(std::move(answers));
        auto next = [queue] {
            if (queue->empty()) return std::string();
            std::string text = queue->front();
            queue->erase(queue->begin());
            return text;
        };
        DesktopClass cls(vxkit::SocialClassName);
        cls.Static("VxSocialGPGSLoadAchievements", {kCallback}, JavaKind::Void,
                   [this, next](const auto& args) {
                       Reply(args[0], {JavaValue(next())});
                       return JavaValue();
                   });
        cls.Static("VxSocialGPGSLoadScores",
                   {JavaKind::String, JavaKind::Int, JavaKind::Int, JavaKind::Int, kCallback}, JavaKind::Void,
                   [this, next](const auto& args) {
                       // Logs the collection, the time span and the row count, leaving out the
                       // board id in args[0]. A current-player request for a week with -1 rows
                       // reads "0,1,-1".
                       log.Add(args[1].ToString() + "," + args[2].ToString() + "," + args[3].ToString());
                       Reply(args[4], {JavaValue(next())});
                       return JavaValue();
                   });
        // Unlocking takes nothing from the queue and succeeds for whatever id it is given, so a
        // false result in a test must have been decided before the plug-in was reached. ToString
        // puts quotes round the id, hence the escaped quotes in the expected log.
        cls.Static("VxSocialGPGSUnlockAchievement", {JavaKind::String, kCallback}, JavaKind::Void,
                   [this](const auto& args) {
                       log.Add("unlock " + args[0].ToString());
                       Reply(args[1], {true});
                       return JavaValue();
                   });
        // A later call scripts the class again with a new queue. The log belongs to the fixture,
        // so its entries carry over from one script to the next.
        Script(std::move(cls));
    }
    CallLog log;
};

TEST_F(AchievementsTest, OnlyAProgressOfExactlyOneHundredReachesThePlugin) {
    ScriptAnswers({});
    // 99.9 must not be rounded up to an unlock. The caller still gets its answer, false, which
    // Await depends on to return.
    EXPECT_FALSE(Await<bool>([](auto done) { VxSocialGPGS::Instance()->ReportProgress("a", 99.9, done); }));
    VxSocialGPGS::Instance()->ReportProgress("a", 50, {});  // no callback: nothing to tell
    EXPECT_TRUE(log.Calls().empty());
    EXPECT_TRUE(Await<bool>([](auto done) { VxSocialGPGS::Instance()->ReportProgress("a", 100, done); }));
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"unlock \"a\""});
}

TEST_F(AchievementsTest, AnAchievementTextThatDoesNotParseGivesNoListAndNeverThrows) {
    // Each text breaks one reading rule, and one bad element is enough to lose the whole list.
    // 4294967296 is 2^32, one past the largest unsigned 32-bit value. The 9e18 timestamp still
    // fits a signed 64-bit integer, so it is the date range that rejects it, and -62135596800001
    // lies one millisecond before 1 January of year one.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"empty", ""},
        {"not JSON", "[{"},
        {"an object", R"({"id":"a"})"},
        {"an element that is no object", "[1]"},
        {"a name that is a number", R"([{"name":3}])"},
        {"state out of range", R"([{"state":3}])"},
        {"type out of range", R"([{"type":-1}])"},
        {"steps beyond 32 bits", R"([{"totalSteps":4294967296}])"},
        {"time beyond the date range", R"([{"lastUpdatedTimestamp":9000000000000000000}])"},
        {"time before year one", R"([{"lastUpdatedTimestamp":-62135596800001}])"},
    };
    for (const auto& [name, text] : bad) {
        SCOPED_TRACE(name);
        ScriptAnswers({text});
        EXPECT_EQ(LoadAchievements(), std::nullopt);
    }
    // An empty array is valid text, so the result is a present list with no entries and not
    // nullopt.
    ScriptAnswers({"[]"});
    auto empty = LoadAchievements();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(AchievementsTest, PercentHiddenAndCompletedFollowTheStateTypeAndSteps) {
    // The four entries cover the branches of the percent rule. With type 1 it is steps done over
    // total steps, 3 of 4 giving 75, and a total of 0 gives 0 instead of a division by zero. With
    // type 0 only the state counts: 0 gives 100 and 1 gives 0. Fields left out, such as the name
    // in the later entries, do not spoil the list, and neither does an unknown field.
    ScriptAnswers({R"([
        {"id":"inc","type":1,"state":1,"currentSteps":3,"totalSteps":4,"name":"Inc","description":"D","xpValue":4294967297,
         "lastUpdatedTimestamp":1000,"unknown":"ignored"},
        {"id":"nosteps","type":1,"state":2,"currentSteps":3,"totalSteps":0},
        {"id":"revealed","type":0,"state":1},
        {"id":"unlocked","type":0,"state":0}])"});
    auto list = LoadAchievements();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 4u);
    // The list holds base pointers, so the concrete class is reached by a cast. The cast gives
    // null for another type, and the calls below would then dereference null.
    auto at = [&](std::size_t i) { return std::dynamic_pointer_cast<VxAchievementGPGS>((*list)[i]); };
    EXPECT_DOUBLE_EQ(at(0)->percentCompleted(), 75.0);
    EXPECT_EQ(at(0)->title(), "Inc");
    EXPECT_EQ(at(0)->unachievedDescription(), "D");
    // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1.
    EXPECT_EQ(at(0)->points(), 1) << "xp cut to 32 bits";
    EXPECT_EQ(at(0)->lastReportedDate(), engine::DateTime::UnixEpoch().AddMilliseconds(1000));
    EXPECT_DOUBLE_EQ(at(1)->percentCompleted(), 0.0);
    EXPECT_DOUBLE_EQ(at(2)->percentCompleted(), 0.0);
    EXPECT_DOUBLE_EQ(at(3)->percentCompleted(), 100.0);
    // Pairs are (hidden, completed). State 2 is the hidden one, state 0 the completed one and
    // state 1 neither; the type plays no part here.
    std::vector<std::pair<bool, bool>> hiddenCompleted;
    for (std::size_t i = 0; i < 4; ++i) hiddenCompleted.emplace_back(at(i)->hidden(), at(i)->completed());
    EXPECT_EQ(hiddenCompleted, (std::vector<std::pair<bool, bool>>{
                                   {false, false}, {true, false}, {false, false}, {false, true}}));
    // Progress goes through VxSocialGPGS::ReportProgress with an id; the method on the achievement
    // object itself throws.
    EXPECT_THROW(at(0)->ReportProgress({}), engine::NotImplementedException);
}

TEST_F(AchievementsTest, TheTimeScopeIsSentAsItsSpanAndACurrentPlayerArrayGivesAnEmptyList) {
    // One answer for each of the six loads below, in order. A current-player load expects a single
    // object and the other two collections expect an array, so the first and last answers have the
    // wrong shape for their request. That gives a present but empty list; only the empty text
    // gives nullopt.
    ScriptAnswers({R"([{"score":1}])", R"({"score":7,"rank":2,"playerId":"p","displayScore":"7 pts"})", "",
                   R"({"score":"x"})", R"([{"score":5},{"score":4}])", R"({"score":1})"});
    auto arrayForPlayer = LoadScores("b", VxLeaderboardType::CurrentPlayer, TimeScope::Week, -1);
    ASSERT_TRUE(arrayForPlayer);
    EXPECT_TRUE(arrayForPlayer->empty());
    auto one = LoadScores("b", VxLeaderboardType::CurrentPlayer, TimeScope::AllTime, -1);
    ASSERT_TRUE(one && one->size() == 1);
    EXPECT_EQ((*one)[0]->value(), 7);
    EXPECT_EQ((*one)[0]->leaderboardID(), "b");
    EXPECT_EQ((*one)[0]->formattedValue(), "7 pts");
    EXPECT_EQ(LoadScores("b", VxLeaderboardType::Top, TimeScope::Today, 3), std::nullopt) << "empty text";
    // Two edge cases in one call: a scope outside the enumeration is sent as 2, the same as
    // AllTime, and a score that is a string drops the entry without failing the load.
    auto badPlayer = LoadScores("b", VxLeaderboardType::CurrentPlayer, static_cast<TimeScope>(7), -1);
    ASSERT_TRUE(badPlayer);
    EXPECT_TRUE(badPlayer->empty());
    auto page = LoadScores("b", VxLeaderboardType::Top, TimeScope::AllTime, 10);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->size(), 2u);
    auto objectForPage = LoadScores("b", VxLeaderboardType::Centered, TimeScope::AllTime, 10);
    ASSERT_TRUE(objectForPage);
    EXPECT_TRUE(objectForPage->empty());
    // The first number is the collection (0 current player, 1 centered, 2 top), the second the
    // span (0 today, 1 week, 2 all time) and the third the row count as passed in.
    EXPECT_EQ(log.Calls(),
              (std::vector<std::string>{"0,1,-1", "0,2,-1", "2,0,3", "0,2,-1", "2,2,10", "1,2,10"}));
}

TEST_F(AchievementsTest, ABoardKeepsItsScoresWhenAPageComesBackEmptyAndItsLocalScoreWhenThatDoes) {
    auto board = std::make_shared<VxLeaderboardGPGS>(VxLeaderboardType::Top, TimeScope::AllTime);
    board->setId("b");
    // A board load makes two requests, the page first and then the player's own entry, so the
    // first two loads use up two answers each. The third stops after its empty page, which is why
    // five answers are enough and the log below ends with a page request.
    ScriptAnswers({R"([{"score":9},{"score":8}])", R"({"score":8,"playerId":"me"})",  // first load
                   R"([{"score":10}])", "",                                           // local entry missing
                   ""});                                                              // empty page
    EXPECT_TRUE(Await<bool>([&](auto done) { board->LoadScores(done); }));
    EXPECT_EQ(board->scores()->size(), 2u);
    ASSERT_TRUE(board->localUserScore());
    EXPECT_EQ(board->localUserScore()->userID(), "me");

    // The new page replaces the old one, going from two scores to one. The missing local entry
    // neither fails the load nor clears the entry from the first load.
    EXPECT_TRUE(Await<bool>([&](auto done) { board->LoadScores(done); }));
    EXPECT_EQ(board->scores()->size(), 1u);
    ASSERT_TRUE(board->localUserScore());
    EXPECT_EQ(board->localUserScore()->userID(), "me") << "kept";

    // An empty page reports false and leaves the board's scores alone. The loading mark must be
    // cleared on this path too, or the board would go on counting as busy.
    EXPECT_FALSE(Await<bool>([&](auto done) { VxSocialGPGS::Instance()->LoadScores(*board, done); }));
    EXPECT_EQ(board->scores()->size(), 1u) << "kept";
    EXPECT_FALSE(VxSocialGPGS::Instance()->GetLoading(*board));
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"2,2,25", "0,2,-1", "2,2,25", "0,2,-1", "2,2,25"}));
    EXPECT_THROW(board->range(), engine::NotImplementedException);
}

TEST_F(AchievementsTest, ANewBoardTakesTypeAndScopeFromTheConfigurationAndItsDefaultsOtherwise) {
    VxSocialGPGS::Instance()->SetLeaderboardConfig({VxLeaderboardType::Centered, TimeScope::Week, 10});
    auto board = std::dynamic_pointer_cast<VxLeaderboardGPGS>(VxSocialGPGS::Instance()->CreateLeaderboard());
    // The configuration sits on a shared instance, so it is put back before the checks to keep
    // later tests from inheriting it. The checks then also show that the board took its values
    // when it was created.
    VxSocialGPGS::Instance()->SetLeaderboardConfig({});
    EXPECT_EQ(board->LeaderboardType(), VxLeaderboardType::Centered);
    EXPECT_EQ(board->timeScope(), TimeScope::Week);
    // The 10 in the configuration does not reach the board's range, which stays at its default of
    // 25. That default is also the row count seen in the board loads of the test above.
    EXPECT_EQ(board->maxRange(), 25u);
    EXPECT_EQ(board->title(), "Default");
    EXPECT_FALSE(board->scores());
}

TEST_F(AchievementsTest, TheStandInUnlocksCatalogueAchievementsAndKeepsThem) {
    EXPECT_EQ(LoadAchievements(), std::nullopt) << "not signed in";
    ASSERT_TRUE(SignIn());
    auto before = LoadAchievements();
    ASSERT_TRUE(before);
    ASSERT_EQ(before->size(), 4u);
    EXPECT_FALSE((*before)[0]->completed());
    EXPECT_TRUE(std::dynamic_pointer_cast<VxAchievementGPGS>((*before)[3])->hidden());

    EXPECT_TRUE(
        Await<bool>([](auto done) { VxSocialGPGS::Instance()->ReportProgress("first_patient", 100, done); }));
    EXPECT_FALSE(
        Await<bool>([](auto done) { VxSocialGPGS::Instance()->ReportProgress("no_such", 100, done); }));
    // Registering the plug-in again on the same folder plays the part of a new run: the unlock has
    // to come back from what was stored there. The player has to sign in again before the list can
    // be read.
    vxkit::RegisterDesktopPlugin(*Runtime(), {folder.path, Catalogue()});
    ASSERT_TRUE(SignIn());
    auto after = LoadAchievements();
    ASSERT_TRUE(after);
    EXPECT_TRUE((*after)[0]->completed());
    EXPECT_DOUBLE_EQ((*after)[0]->percentCompleted(), 100.0);
    EXPECT_GT((*after)[0]->lastReportedDate(), engine::DateTime::UnixEpoch());
}

TEST_F(AchievementsTest, TheStandInsPagesHonourCollectionTimeSpanAndRowCount) {
    ASSERT_TRUE(SignIn());
    engine::android::AndroidJavaClass social(vxkit::SocialClassName);
    auto now = engine::DateTime::UtcNow().ToUnixTimeMilliseconds();
    // Rival i has i * 100 points and is i * 2 days old, at 86400000 ms a day. The higher the score
    // the older it is, so a narrower time span cuts from the top: 100, 200 and 300 are 2, 4 and 6
    // days old and fall within a week, while 400 is already 8 days old.
    for (int i = 1; i <= 6; ++i)
        social.CallStatic(
            "VxSocialGPGSDesktopAddScore",
            {JavaValue("b"), JavaValue("rival" + std::to_string(i)), JavaValue(std::int64_t{i * 100}),
             JavaValue(now - std::int64_t{i} * 2 * 86400000)});  // rival i: i*2 days ago
    EXPECT_TRUE(Await<bool>([](auto done) { VxSocialGPGS::Instance()->ReportScore(350, "b", done); }));
    // The lower second score is accepted but does not replace 350. Rank 4 follows from the three
    // rivals above it, 600, 500 and 400.
    EXPECT_TRUE(Await<bool>([](auto done) { VxSocialGPGS::Instance()->ReportScore(250, "b", done); }));

    auto me = LoadScores("b", VxLeaderboardType::CurrentPlayer, TimeScope::AllTime, -1);
    ASSERT_TRUE(me && me->size() == 1);
    EXPECT_EQ((*me)[0]->value(), 350) << "the best";
    EXPECT_EQ((*me)[0]->rank(), 4);
    EXPECT_EQ((*me)[0]->userID(), VxLocalUserGPGS::Instance()->id());

    // A missing page becomes an empty vector, so it shows up as a failed comparison instead of a
    // dereferenced nullopt.
    auto values = [](const std::optional<ScoreList>& page) {
        std::vector<std::int64_t> v;
        for (const auto& s : page.value_or(ScoreList{})) v.push_back(s->value());
        return v;
    };
    EXPECT_EQ(values(LoadScores("b", VxLeaderboardType::Top, TimeScope::AllTime, 3)),
              (std::vector<std::int64_t>{600, 500, 400}));
    // The centered page is built round the player's own row: with two rows it holds the rival just
    // above, 400, and the player's 350, not the top two.
    EXPECT_EQ(values(LoadScores("b", VxLeaderboardType::Centered, TimeScope::AllTime, 2)),
              (std::vector<std::int64_t>{400, 350}));
    EXPECT_EQ(values(LoadScores("b", VxLeaderboardType::Top, TimeScope::Week, 25)),
              (std::vector<std::int64_t>{350, 300, 200, 100}));
    EXPECT_EQ(values(LoadScores("b", VxLeaderboardType::Top, TimeScope::Today, 25)),
              (std::vector<std::int64_t>{350}));
    EXPECT_EQ(LoadScores("other", VxLeaderboardType::Top, TimeScope::AllTime, 25), std::nullopt);
}

}  // namespace
}  // namespace social_testing
