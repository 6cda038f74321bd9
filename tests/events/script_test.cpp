// Building scripts from their lines, classifying lines and reading their fields.
#include "events/events.h"
#include "events/scriptline.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The value of currentEventLabel at the time of the call picks the context: with -1 the lines go
// to mainScript, with a running event (0 or above) to nestedScript, so a test sets it first.
void buildScript(const std::vector<std::string>& lines)
{
  beginScriptLoad();
  for (const std::string& line : lines) addScriptLine(line);
}

class ScriptBuildTest : public ::testing::Test {
protected:
  // The label is a global. A value of 0 or above left by an earlier test would send the next build
  // into nestedScript while the checks read mainScript.
  void SetUp() override { currentEventLabel = -1; }
};

// A separator takes no line slot, so PLAYSE lands at index 2 straight after FLAG. A label line
// does take one: *first sits at 0 and its lines start at 1. *second sits at 3 with *third right
// behind it, which gives it start 4 and length 0.
TEST_F(ScriptBuildTest, LabelsCoverTheirLinesAndSeparatorsLeaveNoTrace)
{
  buildScript({"*first", "FLAG : 1 : 1", "-------------------", "PLAYSE : 決定", "*second", "*third",
               "WAIT : 0 : 1", "-----------------------------"});
  EXPECT_FALSE(loadingIntoNested);
  ASSERT_EQ(mainScript.labelCount, 3);
  EXPECT_EQ(mainScript.lines[0], "*first");
  EXPECT_EQ(mainScript.lines[1], "FLAG : 1 : 1");
  EXPECT_EQ(mainScript.lines[2], "PLAYSE : 決定");
  EXPECT_EQ(mainScript.lines[3], "*second");
  EXPECT_EQ(mainScript.lines[4], "*third");
  EXPECT_EQ(mainScript.lines[5], "WAIT : 0 : 1");
  EXPECT_EQ(mainScript.lines[6], "");
  EXPECT_EQ(mainScript.labelIndex.at("first"), 0);
  EXPECT_EQ(mainScript.labelIndex.at("second"), 1);
  EXPECT_EQ(mainScript.labelIndex.at("third"), 2);
  EXPECT_EQ(mainScript.labelStart[0], 1);
  EXPECT_EQ(mainScript.labelLength[0], 2);
  EXPECT_EQ(mainScript.labelStart[1], 4);
  EXPECT_EQ(mainScript.labelLength[1], 0);
  EXPECT_EQ(mainScript.labelStart[2], 5);
  EXPECT_EQ(mainScript.labelLength[2], 1);
}

TEST_F(ScriptBuildTest, LinesBeforeTheFirstLabelAreOverwrittenAndLabelsTakeTheirFirstWord)
{
  buildScript({"FLAG : 1 : 1", "FLAG : 2 : 2", "*talk extra words", "FLAG : 3 : 3", "*talk", "ENDIF"});
  EXPECT_EQ(mainScript.lines[0], "*talk extra words");
  EXPECT_EQ(mainScript.lines[1], "FLAG : 3 : 3");
  ASSERT_EQ(mainScript.labelCount, 2);
  // labelCount counts definitions and labelIndex counts names, so two *talk labels give 2 and 1.
  EXPECT_EQ(mainScript.labelIndex.size(), 1u);
  // A name defined twice points to its later label.
  EXPECT_EQ(mainScript.labelIndex.at("talk"), 1);
  EXPECT_EQ(mainScript.labelStart[1], 3);
}

TEST_F(ScriptBuildTest, The351stLineAndThe31stLabelAreDropped)
{
  std::vector<std::string> lines = {"*start"};
  // 401 lines go in. The label takes slot 0 and slots 1 to 349 take the values 0 to 348, so the
  // last line kept ends in 348 and the label's length is 349.
  for (int i = 0; i < 400; i++) lines.push_back("FLAG : 1 : " + std::to_string(i));
  buildScript(lines);
  EXPECT_EQ(loadingLineIndex, scriptLineCapacity);
  EXPECT_EQ(mainScript.lines[349], "FLAG : 1 : 348");
  EXPECT_EQ(mainScript.labelLength[0], 349);

  lines.clear();
  for (int i = 0; i < 31; i++) {
    lines.push_back("*label" + std::to_string(i));
    lines.push_back("FLAG : 2 : " + std::to_string(i));
  }
  buildScript(lines);
  EXPECT_EQ(mainScript.labelCount, scriptLabelCapacity);
  EXPECT_EQ(mainScript.labelIndex.count("label30"), 0u);
  EXPECT_EQ(mainScript.labelIndex.at("label29"), 29);
  // The dropped label's lines are counted into no label, and the last label keeps its one line.
  EXPECT_EQ(mainScript.labelLength[29], 1);
  EXPECT_EQ(mainScript.lines[59], "FLAG : 2 : 29");
  // Thirty labels with one line each fill 60 slots; neither the 31st label nor its line moved the
  // index on.
  EXPECT_EQ(loadingLineIndex, 60);
}

TEST_F(ScriptBuildTest, AScriptBuiltDuringAnEventGoesIntoTheSecondContext)
{
  buildScript({"*old", "FLAG : 1 : 1"});
  // Label 0 stands for a running event, and that alone turns the next build to nestedScript.
  // mainScript keeps its old lines meanwhile.
  currentEventLabel = 0;
  buildScript({"*new", "FLAG : 2 : 2", "FLAG : 3 : 3"});
  EXPECT_TRUE(loadingIntoNested);
  EXPECT_EQ(mainScript.lines[0], "*old");
  EXPECT_EQ(mainScript.labelLength[0], 1);
  EXPECT_EQ(nestedScript.lines[0], "*new");
  EXPECT_EQ(nestedScript.labelLength[0], 2);

  mainScript.choiceResult = 2;
  mainScript.currentLine = 1;
  mainScript.tint = sf::Color(200, 64, 64, 70);
  // The main tint is set again after this call, so the neutral colour found after
  // adoptNestedScript must have come with the adoption.
  resetScriptTints();
  EXPECT_EQ(nestedScript.tint, sf::Color(128, 128, 128, 0));
  mainScript.tint = sf::Color(200, 64, 64, 70);
  // Adoption replaces the main context instead of merging into it: the old label is gone, and
  // choiceResult and currentLine drop to 0. It is a copy, since nestedScript keeps its lines.
  adoptNestedScript();
  EXPECT_EQ(mainScript.lines[0], "*new");
  EXPECT_EQ(mainScript.labelIndex.count("old"), 0u);
  EXPECT_EQ(mainScript.labelLength[0], 2);
  EXPECT_EQ(mainScript.choiceResult, 0);
  EXPECT_EQ(mainScript.currentLine, 0);
  EXPECT_EQ(mainScript.tint, sf::Color(128, 128, 128, 0));
  EXPECT_TRUE(loadingIntoNested);
  EXPECT_EQ(nestedScript.lines[2], "FLAG : 3 : 3");

  // A script built with no event running goes back into the main context.
  currentEventLabel = -1;
  buildScript({"*again", "ENDIF"});
  EXPECT_FALSE(loadingIntoNested);
  EXPECT_EQ(mainScript.lines[0], "*again");
  // Slot 2 held a FLAG line after the adoption, so the empty string shows that a new load clears
  // what a longer script left behind.
  EXPECT_EQ(mainScript.lines[2], "");
}

// The old script is built first, so the empty result proves that loadMapScript clears the context
// even when it finds nothing to fill it with.
TEST_F(ScriptBuildTest, AMapWithoutBuilderLeavesAnEmptyScript)
{
  buildScript({"*old", "FLAG : 1 : 1"});
  loadMapScript("NoSuchMap");
  EXPECT_EQ(mainScript.labelCount, 0);
  EXPECT_TRUE(mainScript.labelIndex.empty());
  EXPECT_EQ(mainScript.lines[0], "");
}

// Keywords match as plain prefixes with no check for the end of the word, hence MOVEFACEX counts
// as MOVEFACE. Where two keywords share a start, the longer must be tried first: with MOVE ahead
// of MOVEWAIT, or SELECT ahead of SELECTC, the longer line would be taken for the shorter.
TEST(ScriptLines, EachLineIsClassifiedByTheFirstKeywordItBeginsWith)
{
  const struct {
    const char* line;
    LineKind kind;
  } cases[] = {
    {">dovov >こんにちは", LineMessage},
    {"SETFACE : dovov : 左中", LineSetFace},
    {"MOVEFACES : dovov : 左外 : 24", LineMoveFaces},
    {"MOVEFACE : dovov : 右中", LineMoveFace},
    {"MOVEFACEX : dovov : 右中", LineMoveFace},
    {"DELFACE : ALL", LineDelFace},
    {"MOTION : dovov : 1", LineMotion},
    {"EDITFACE : dovov : 大", LineEditFace},
    {"SYSTEM : 全回復", LineSystem},
    {"ITEM : x", LineItem},
    {"TOWN", LineTown},
    {"MAP : 11 : start_w", LineMap},
    {"ENDING", LineEnding},
    {"MOVEWAIT", LineMoveWait},
    {"MOVEBACK", LineMoveBack},
    {"MOVEPLUS : 主人公 : ev : 0.1", LineMovePlus},
    {"DIR : 主人公 : L", LineDir},
    {"MOVE : 主人公 : ev : 0.12", LineMove},
    {"POS : 自分 : ev", LinePos},
    {"CHARA : 主人公 : 不透明", LineChara},
    {"FADEOUT", LineFadeOut},
    {"FADEIN", LineFadeIn},
    {"FLAG : 3 : 1", LineFlag},
    {"EFFECT : 消去", LineEffect},
    {"RESETNPC", LineResetNpc},
    {"NORESETNPC", LineNoResetNpc},
    {"SELECTC : 3 : a : b : c", LineSelectC},
    {"SELECT : 2 : a : b", LineSelect},
    {"IFNUM : FLAG : 3 : 1", LineIfNum},
    {"IFSTR : a : b : c", LineIfStr},
    {"ELSE", LineElse},
    {"ENDIF", LineEndIf},
    {"PLAYSE : 決定", LinePlaySe},
    {"PLAYBGM : 停止", LinePlayBgm},
    {"WAIT : 0 : 1", LineWait},
    {"IMGSET", LineImgSet},
    {"IMGDEL", LineImgDel},
    {"IMGMOV", LineImgMov},
    {" FLAG : 3 : 1", LineNone},
    {"*label", LineNone},
    {"-------------------", LineNone},
    {"", LineNone},
    {"flag : 3 : 1", LineNone},
    {"MOV", LineNone},
  };
  for (const auto& c : cases) EXPECT_EQ(classifyScriptLine(c.line), c.kind) << c.line;
}

// The last argument has one letter per field: s for text, d for a whole number, f for a real one.
// A value is stored under its field's position, so the third field of MOVE is real[2], not
// real[0].
TEST(ScriptLines, FieldsAreReadLikeAFormattedScanAndMissingOnesStayEmpty)
{
  ScannedLine move = scanLine("MOVE : 主人公 : ev : 0.12", "MOVE", ':', "ssf");
  EXPECT_EQ(move.count, 3);
  EXPECT_EQ(move.text[0], "主人公");
  EXPECT_EQ(move.text[1], "ev");
  EXPECT_FLOAT_EQ(move.real[2], 0.12f);

  // UTF-8 words longer than the old byte widths come through whole.
  ScannedLine system = scanLine("SYSTEM : 隊列一時停止解除", "SYSTEM", ':', "sdd");
  EXPECT_EQ(system.count, 1);
  EXPECT_EQ(system.text[0], "隊列一時停止解除");
  EXPECT_EQ(system.number[1], 0);
  EXPECT_EQ(system.number[2], 0);

  ScannedLine wait = scanLine("WAIT : -2 : 30", "WAIT", ':', "dd");
  EXPECT_EQ(wait.number[0], -2);
  EXPECT_EQ(wait.number[1], 30);

  // A field that does not match ends the scan there.
  ScannedLine flag = scanLine("FLAG : x : 3", "FLAG", ':', "dd");
  EXPECT_EQ(flag.count, 0);
  EXPECT_EQ(flag.number[1], 0);
  ScannedLine glued = scanLine("FLAG:4:5", "FLAG", ':', "dd");
  EXPECT_EQ(glued.count, 2);
  EXPECT_EQ(glued.number[1], 5);
  EXPECT_EQ(scanLine("FLA : 4", "FLAG", ':', "d").count, 0);

  // With no keyword the scan begins at the first >, and two of the five fields asked for stay
  // empty.
  ScannedLine message = scanLine(">dovov >一行目 >二行目", "", '>', "sssss");
  EXPECT_EQ(message.count, 3);
  EXPECT_EQ(message.text[0], "dovov");
  EXPECT_EQ(message.text[2], "二行目");
  EXPECT_EQ(message.text[3], "");

  EXPECT_EQ(scanLabelName("*ED後ゴーストフレア戦勝利 x"), "ED後ゴーストフレア戦勝利");
}

} // namespace
