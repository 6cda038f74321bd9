// The event scripts around the settlement: the southern field with the ways to the cave and the
// pond, the northern field by the river, and the pond with its warp into the ruins. One line
// per call, in the order the runner reads them.
#include "content/scripts.h"

#include "events/events.h"

#include <string>

// The night walk's detour, on FieldS and FieldE alike: ゴーストフレア will not have it, and the
// hero is set down again just short of the way he tried to take.
static void addNightDetour(const std::string& backPoint)
{
  // During the night walk placeFieldS gives this label to the cave mouth and placeFieldE gives it
  // to the warp, so the text must match in all three places.
  addScriptLine("*エンディング前寄り道");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : ゴーストフレア : 右中");
  // Flag 43 remembers that the hero has been stopped once: at 0 the long talk plays, afterwards
  // the short one after ELSE. Both fields share it, so being stopped at the cave shortens the talk
  // at the pond.
  addScriptLine("IFNUM : FLAG : 43 : 0");
  addScriptLine(">ゴーストフレア >待て、どこへ行くつもりだ。");
  addScriptLine(">dovov >いや、ちょっとだけ >寄り道していこうかと思って……。");
  addScriptLine(">ゴーストフレア >寄り道はならぬ。 >集落へ案内すると申したであろう。");
  addScriptLine(">dovov >わかったよ。集落へ向かおう。");
  addScriptLine("FADEOUT");
  // The move happens between FADEOUT and FADEIN, so the jump is not seen. The line-up is reset
  // after it, so that the companions are gathered at the new position and not the old one.
  addScriptLine("POS : 主人公 : " + backPoint);
  addScriptLine("SYSTEM : 隊列位置初期化");
  addScriptLine("DIR : 仲間全員 : R");
  addScriptLine("DELFACE : ALL");
  addScriptLine("FADEIN");
  // Stands before ELSE, so it belongs to the first talk only.
  addScriptLine("FLAG : 43 : 1");
  addScriptLine("ELSE");
  addScriptLine(">ゴーストフレア >寄り道はならぬと申したはずだ。");
  addScriptLine(">dovov >ごめんごめん。 >集落はあっちだったな。");
  addScriptLine("FADEOUT");
  // Both branches carry their own copy of this return; a change to one has to be made in the
  // other.
  addScriptLine("POS : 主人公 : " + backPoint);
  addScriptLine("SYSTEM : 隊列位置初期化");
  addScriptLine("DIR : 仲間全員 : R");
  addScriptLine("DELFACE : ALL");
  addScriptLine("FADEIN");
  addScriptLine("ENDIF");
}

// After the ending エンゼルアイ joins again on whichever field is entered first; flag 44 keeps
// the other field from playing it twice.
static void addAngelEyeRejoins()
{
  addScriptLine("*ED後エンゼルアイ再加入");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 右外");
  addScriptLine("MOVEFACE : エンゼルアイ : 右中");
  addScriptLine(">エンゼルアイ >あら、お散歩かしら？");
  addScriptLine(">dovov >うん、ちょっとその辺までね。");
  addScriptLine(">エンゼルアイ >これからも、あなたのお散歩に >ついて行ってもいいかしら？");
  addScriptLine(">dovov >もちろんさ。 >きみがいてくれると心強いよ。 >ケガをしても治してもらえるしね。");
  addScriptLine(">エンゼルアイ >ふふ、まかせて。 >あなたが傷ついた時は >わたしがすぐに治してあげる。");
  addScriptLine(">dovov >ありがとう。 >それじゃあ、いっしょに行こう。");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : dovov");
  addScriptLine("DELFACE : エンゼルアイ");
  // Member 0 is エンゼルアイ, the same number with which the scene on FieldN lets her leave.
  addScriptLine("SYSTEM : 仲間加入 : 0");
  // The flag comes before RESETNPC, so that the characters are rebuilt with it already set. Both
  // run while the screen is dark, which hides her standing figure going away.
  addScriptLine("FLAG : 44 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("FADEIN");
}

void buildScriptFieldS()
{
  // These labels must match the event names that placeFieldS hands out. The first row also matters
  // by its place, since an unknown label starts the script's first block.
  addExits({
      {"集落へ移動", Town, "start_s", 'U'},
      {"池へ移動", FieldE, "start_w", 'R'},
      {"洞窟へ移動", Cave1_1, "start_out", 'D'},
  });
  // addExits puts separators only between its own rows, so the one before the next block is
  // written by hand.
  addScriptLine("-------------------");
  addScriptLine("*少しだけ涼しい");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >おや、ここは少しだけ涼しいな。");
  addScriptLine(">dovov >どこからか、ひんやりした >風が吹いてくるみたいだ。");
  // placeFieldS adds this remark's rectangle only while its flag is clear. Setting the flag and
  // then rebuilding removes it, so the remark is heard once.
  addScriptLine("FLAG : 5 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("-------------------");
  addScriptLine("*洞窟発見");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >あっ、こんなところに穴があるぞ。");
  addScriptLine(">dovov >中から冷たい風が吹いてくる。 >奥は洞窟になっているのかな？");
  addScriptLine("FLAG : 6 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("-------------------");
  // Coming out of the cave also leads to start_in, so a hero who is turned back stands where he
  // would have come out.
  addNightDetour("start_in");
  addScriptLine("-------------------");
  // Replaces 集落へ移動 on the north gate during the night walk. It has no MAP line: the block ends in
  // ENDING instead of a map change.
  addScriptLine("*エンディングへ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : ゴーストフレア : 右中");
  addScriptLine(">dovov >よし、集落の入口に着いたぞ。");
  addScriptLine(">ゴーストフレア >ここがそなたの住む集落か。");
  addScriptLine(">dovov >うん。それで、ひとつ考えがあるんだ。");
  addScriptLine(">dovov >集落のみんなは毎日の暑さで >すっかりまいっているんだ。 >だから、夏の夜のきもだめしをしよう。");
  addScriptLine(">ゴーストフレア >きもだめし……とな？");
  addScriptLine(">dovov >そう、きみがみんなをおどろかすんだ。");
  addScriptLine(">dovov >きみの熱を奪う炎なら、 >おどろいたうえに涼しくもなれるだろ？");
  addScriptLine(">ゴーストフレア >我が炎で人をおどろかせ、 >しかも涼ませるとな……。");
  addScriptLine(">ゴーストフレア >フフフ……おもしろい。");
  addScriptLine(">ゴーストフレア >よかろう、その役目、 >我が引き受けようではないか。");
  addScriptLine(">ゴーストフレア >集落の者どもに、我が炎の >真の恐ろしさを見せてくれよう。");
  addScriptLine(">dovov >ははっ、ほどほどにね。");
  addScriptLine(">dovov >それじゃあ、夏の夜のきもだめしの >始まりだ！");
  addScriptLine("ENDING");
  addScriptLine("-------------------");
  addAngelEyeRejoins();
}

void buildScriptFieldN()
{
  addExits({
      {"集落へ移動", Town, "start_n", 'D'},
      {"森へ移動", Forest1_1, "start_out", 'U'},
  });
  addScriptLine("-------------------");
  addScriptLine("*回復ポイント");
  addScriptLine("PLAYSE : 回復B");
  addScriptLine("CHARA : 仲間全員 : フラッシュ");
  addScriptLine("SYSTEM : 全回復");
  addScriptLine("-------------------");
  // This block and 川B share one rectangle, and placeFieldN picks between them by whether ストップ is
  // beaten. Each has its own flag, 8 and 9, so having heard the first does not silence the second.
  addScriptLine("*川A");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >きれいな川だなあ。");
  addScriptLine(">dovov >飛びこみたいところだけど、 >ぼくが入ったら、まわりの水ごと >すぐにこおりついちゃうな。");
  addScriptLine("FLAG : 8 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("-------------------");
  addScriptLine("*川B");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >この川か……。");
  addScriptLine(">dovov >そうだ、冷気のバリアで >川をこおらせてしまえば、 >その上を歩いて渡れるぞ。");
  addScriptLine(">dovov >こおった川の上を歩くなんて、 >きっと涼しくて気持ちいいぞ。");
  addScriptLine(">dovov >よし、さっそくやってみよう。");
  addScriptLine("FLAG : 9 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("-------------------");
  addScriptLine("*エンゼルアイ離脱");
  addScriptLine("WAIT : 0 : 1");
  addScriptLine("SETFACE : エンゼルアイ : 右中");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">エンゼルアイ >わたし、急いで集落へ戻るわ。 >アイのことが心配なの。");
  addScriptLine(">dovov >わかった。気をつけてね。");
  addScriptLine("MOVE : 隊列A : eye_b_ev : 0.12");
  addScriptLine("MOVEFACE : エンゼルアイ : 右外");
  addScriptLine("MOVEBACK");
  addScriptLine(">dovov >行っちゃった。 >よっぽど心配だったんだな。");
  addScriptLine(">dovov >さて、ぼくはどうしようかな。");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : dovov");
  // The flag and the leaving come after FADEOUT and before FADEIN, so the party changes while
  // nothing is visible.
  addScriptLine("FLAG : 27 : 1");
  addScriptLine("SYSTEM : 仲間離脱 : 0");
  addScriptLine("FADEIN");
  addScriptLine("-------------------");
  addAngelEyeRejoins();
}

void buildScriptFieldE()
{
  addExit("西へ移動", FieldS, "start_e", 'L');
  addScriptLine("-------------------");
  // Supplies the ワープ label, sound and fade itself. placeFieldE uses that label outside the night
  // walk, once the ruins have been told of.
  addWarp(Ruin1, "start_out", 'R');
  addScriptLine("-------------------");
  addScriptLine("*回復ポイント");
  addScriptLine("PLAYSE : 回復B");
  addScriptLine("CHARA : 仲間全員 : フラッシュ");
  addScriptLine("SYSTEM : 全回復");
  addScriptLine("-------------------");
  addScriptLine("*遺跡入口発見");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >あれ、池の水面に >うずのようなものが見える。 >どこかへつながっているのかな。");
  addScriptLine(">dovov >もしかして、これが遺跡の入口か？");
  // Ends the discovery scene for good: placeFieldE adds ev_warp only until the way in has been
  // found.
  addScriptLine("FLAG : 29 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("-------------------");
  // The label is the same as on FieldS, but here the hero is set back at start_warp, a point of
  // this map.
  addNightDetour("start_warp");
}
