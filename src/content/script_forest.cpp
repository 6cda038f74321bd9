// The forest's event scripts: the entrance, the woods where エンゼルアイ is found, the wall of
// trees and the golems' room. One line per call, in the order the runner reads them.
#include "content/scripts.h"

#include "events/events.h"

void buildScriptForest1_1()
{
  // A row gives the event's label, the destination map, the arrival point on that map and the
  // direction of travel. The arrival point is named after the side the hero comes in by, so it is
  // opposite to the way walked: going east lands on start_w of Forest1_2, and that map's west exit
  // lands on start_e here. Renaming a point on one map therefore breaks the way in from its
  // neighbour.
  addExits({
      {"外へ移動", FieldN, "start_in", 'D'},
      {"東へ移動", Forest1_2, "start_w", 'R'},
      {"北へ移動", Forest2_1, "start_s", 'U'},
  });
  addScriptLine("-------------------");
  // This warp and the one in Forest3_1 lead to each other, both arriving at a point called
  // start_warp. This end passes no flag, while the other end passes FlagForestWarpOpen.
  addWarp(Forest3_1, "start_warp", 'D');
  addScriptLine("-------------------");
  addScriptLine("*森初進入");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >ふう、森の中は涼しいなあ。 >木陰がこんなに気持ちいいなんて。");
  addScriptLine(">dovov >ここなら暑さもしのげそうだ。");
  addScriptLine(">dovov >……おや、何かいるぞ。");
  addScriptLine("MOVE : 主人公 : ev : 0.12");
  addScriptLine("MOVEWAIT");
  // The face is first set at an outer position and then moved to its place, so that it slides into
  // view. A plain SETFACE at 右中 would make it pop up there at once.
  addScriptLine("SETFACE : 弾力マグマ : 右外");
  addScriptLine("MOVEFACE : 弾力マグマ : 右中");
  addScriptLine(">dovov >あれは……弾力マグマか？");
  addScriptLine(">dovov >ずいぶん熱そうなやつだな。 >こっちをにらんでいるぞ。");
  // Three separate states are changed for the attack: the motion, the face size and the screen
  // colour. Each needs its own line to undo it, and these follow further down as 画面通常色, 小 and
  // motion 0. A state added here needs a matching reset there.
  addScriptLine("MOTION : 弾力マグマ : 1");
  addScriptLine("EDITFACE : 弾力マグマ : 大");
  addScriptLine("EFFECT : 画面赤");
  addScriptLine(">dovov >うわっ、火の玉を投げてきた！");
  addScriptLine("MOVEFACES : dovov : 左外 : 24");
  addScriptLine("MOVEWAIT");
  addScriptLine("WAIT : 0 : 20");
  addScriptLine("EFFECT : 画面通常色");
  addScriptLine("EDITFACE : 弾力マグマ : 小");
  addScriptLine("MOTION : 弾力マグマ : 0");
  addScriptLine("WAIT : 0 : 10");
  addScriptLine("MOVEFACE : dovov : 左中");
  addScriptLine(">dovov >……あれ、熱くないぞ。 >火の玉がぼくの冷気に >はじかれて消えたみたいだ。");
  addScriptLine(">dovov >そうか、冷気のバリアのおかげか。 >これなら火の玉もこわくないな。");
  addScriptLine(">dovov >よし、森の奥へ進んでみよう。");
  addScriptLine(">システム >冷気バリアを張っている間は、 >敵が飛ばしてくる弾を >防ぐことができます。");
  addScriptLine(">システム >炎の弾も冷気で打ち消せます。 >うまく使って先へ進みましょう。");
  // The flag goes up on the last line, after the whole scene has been read, so nothing earlier in
  // the event can count on it being set.
  addScriptLine("FLAG : 15 : 1");
}

void buildScriptForest1_2()
{
  addExits({
      {"西へ移動", Forest1_1, "start_e", 'L'},
      {"北へ移動", Forest2_2, "start_s", 'U'},
  });
}

void buildScriptForest2_1()
{
  addExits({
      {"東へ移動", Forest2_2, "start_w", 'R'},
      {"南へ移動", Forest1_1, "start_n", 'D'},
  });
}

// This map is the junction of the forest: it has an exit on all four sides, and the walk to
// Forest3_1 goes through it. Each of its exits has a counterpart in the neighbour that leads back
// to the matching side here.
void buildScriptForest2_2()
{
  addExits({
      {"東へ移動", Forest2_3, "start_w", 'R'},
      {"西へ移動", Forest2_1, "start_e", 'L'},
      {"南へ移動", Forest1_2, "start_n", 'D'},
      {"北へ移動", Forest3_1, "start_s", 'U'},
  });
}

void buildScriptForest2_3()
{
  addExits({
      {"東へ移動", Forest2_4, "start_w", 'R'},
      {"西へ移動", Forest2_2, "start_e", 'L'},
  });
}

// This is a dead end with a single way out, so addExit is enough in place of a list. The meeting
// event below is what the map holds besides that exit.
void buildScriptForest2_4()
{
  addExit("西へ移動", Forest2_3, "start_e", 'L');
  addScriptLine("-------------------");
  addScriptLine("*エンゼルアイ");
  addScriptLine("SETFACE : エンゼルアイ : 右中");
  addScriptLine("SETFACE : dovov : 左外");
  addScriptLine("MOVEFACE : dovov : 左中");
  addScriptLine(">dovov >あれ、エンゼルアイじゃないか。 >こんな森の奥でどうしたの？");
  addScriptLine(">エンゼルアイ >あら、あなたも来ていたのね。 >ちょうどよかったわ。");
  addScriptLine(">dovov >何かあったのかい？ >ずいぶん困った顔をしてるけど。");
  addScriptLine(">エンゼルアイ >アイがいなくなってしまったの。 >宝物を探しに行くと言って、 >この森に入ったきりなのよ。");
  addScriptLine(">エンゼルアイ >ずっと森の中を探しているけど、 >どこにも見当たらなくて……。");
  addScriptLine(">エンゼルアイ >この先は魔物も多いし、 >わたしひとりでは心細いの。 >アイに何かあったらと思うと……。");
  addScriptLine(">dovov >それは心配だね。");
  addScriptLine(">dovov >よし、ぼくもいっしょに探すよ。 >二人なら奥まで行けるさ。");
  addScriptLine(">エンゼルアイ >ありがとう、本当に助かるわ！ >わたし、回復の魔法なら >少しは使えるのよ。");
  addScriptLine(">エンゼルアイ >あなたが傷ついた時は >わたしが治してあげるわ。 >よろしくね。");
  addScriptLine(">dovov >心強いな。よろしく！");
  addScriptLine(">システム >エンゼルアイが >仲間に加わりました。");
  addScriptLine(">システム >エンゼルアイは魔力を使って >主人公の体力を回復します。");
  // The change from map character to party member is made while the screen is dark: faces go, the
  // member joins, the flag rises and the characters are placed anew. Moving FADEIN up would show
  // these steps one after another.
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : dovov");
  addScriptLine("DELFACE : エンゼルアイ");
  // Companions are joined by number, and 0 is エンゼルアイ; the entrance of the ruins uses the same
  // number for her. On the map she is then addressed as 隊列A.
  addScriptLine("SYSTEM : 仲間加入 : 0");
  // The flag has to come before RESETNPC, because the placement goes by the flags as they stand at
  // that moment. In the opposite order the characters would be placed as if she had not joined
  // yet.
  addScriptLine("FLAG : 16 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("FADEIN");
}

void buildScriptForest3_1()
{
  // The eastern exit is spelled out line by line because a flag must be settled between the fade
  // and the map change. The other exit of this map needs no such step and uses addExit.
  addScriptLine("*東へ移動");
  addScriptLine("FADEOUT");
  // Flag 20 is raised by the golems' victory event in Forest3_2. Before that win the test fails
  // and flag 22 stays as it was; on the first walk east after it, 20 is 1 and 22 goes up. It has
  // to be done before the map change below, so that the golems' room is entered with 22 already
  // set.
  addScriptLine("IFNUM : FLAG : 20 : 1");
  addScriptLine("FLAG : 22 : 1"); // the golems move to their later spots once the party comes back
  addScriptLine("ENDIF");
  // This stands after ENDIF so that the hero changes maps whether or not the block above ran.
  addMapChange(Forest3_2, "start_w", 'R');
  addScriptLine("-------------------");
  addExit("南へ移動", Forest2_2, "start_n", 'D');
  addScriptLine("-------------------");
  addScriptLine("*回復ポイント");
  addScriptLine("PLAYSE : 回復B");
  addScriptLine("CHARA : 仲間全員 : フラッシュ");
  addScriptLine("SYSTEM : 全回復");
  addScriptLine("-------------------");
  // Switches on the far end of the warp in Forest1_1.
  addWarp(Forest1_1, "start_warp", 'D', FlagForestWarpOpen);
  addScriptLine("-------------------");
  // The two wall events keep separate flags: this one raises 17, and 壁B, where the wall burns,
  // raises 18. Only dovov has a face here, while 壁B also brings in エンゼルアイ.
  addScriptLine("*壁A");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >木がびっしり生えていて >この先へは進めないな……。");
  addScriptLine("FLAG : 17 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("-------------------");
  addScriptLine("*壁B");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 右中サブ");
  addScriptLine(">dovov >ここは木でふさがっているな。");
  addScriptLine(">エンゼルアイ >困ったわね。 >この木を燃やせたらいいのに。");
  addScriptLine(">エンゼルアイ >……火があれば、だけど。");
  addScriptLine(">dovov >燃やす……そうか！ >弾力マグマの火の玉を使おう。");
  addScriptLine(">dovov >ぼくがおとりになって、 >ここまで誘い出してみるよ。");
  addScriptLine("MOVEFACE : dovov : 左外");
  addScriptLine("WAIT : 1 : 0");
  // The magma's face waits outside on the left, the side dovov has just left by, and both then
  // move in together. That makes it look as if he had lured it here, so the two starting sides
  // must stay the same.
  addScriptLine("SETFACE : 弾力マグマ : 左外サブ");
  addScriptLine("MOVEFACE : dovov : 左中");
  addScriptLine("MOVEFACE : 弾力マグマ : 左中サブ");
  addScriptLine(">dovov >火の玉を投げるなら、こっちだ！");
  addScriptLine("MOTION : 弾力マグマ : 1");
  addScriptLine("EDITFACE : 弾力マグマ : 大");
  addScriptLine("EFFECT : 画面赤");
  addScriptLine("MOVEFACE : dovov : 右中");
  addScriptLine("WAIT : 0 : 10");
  addScriptLine("PLAYSE : 炎");
  // Flag 18 goes up before both refreshes, since RESETNPC and the redraw should find the wall
  // already burnt. All of it happens while the screen is still red from the effect, which is
  // lifted only afterwards.
  addScriptLine("FLAG : 18 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("SYSTEM : マップ再描画"); // the wall's tiles are gone only once the layers are drawn anew
  addScriptLine("WAIT : 0 : 10");
  addScriptLine("EFFECT : 画面通常色");
  addScriptLine("EDITFACE : 弾力マグマ : 小");
  addScriptLine("MOTION : 弾力マグマ : 0");
  addScriptLine(">dovov >やった、木が燃えて >道が開けたぞ！");
  addScriptLine("MOTION : dovov : 1");
  addScriptLine(">dovov >……あちち、少し焦げたかも。");
  addScriptLine("MOTION : dovov : 0");
  addScriptLine("MOVEFACE : 弾力マグマ : 左外サブ");
  addScriptLine(">dovov >でも、うまくいったね。 >弾力マグマも帰っていったし、 >これで先へ進めるよ。");
  addScriptLine(">エンゼルアイ >すごいわ、よく思いついたわね。");
  addScriptLine(">dovov >きみが燃やせたらって >言ってくれたおかげだよ。");
  addScriptLine(">エンゼルアイ >ふふ、それならわたしたち >いい組み合わせなのかもね。 >この調子でアイを探しましょう。");
  addScriptLine(">エンゼルアイ >アイもきっと、この奥に >いるはずだわ。");
  addScriptLine(">dovov >ああ、急ごう。 >暗くなる前に見つけないと。");
  addScriptLine(">dovov >……それにしても広い森だなあ。");
  addScriptLine(">エンゼルアイ >疲れたら言ってね。 >すぐに治してあげるから。");
}

// The room's story runs on flags raised at the ends of its events. The first fight uses 19 and 23
// before it, then 20 and 21 after the win; the rematches use 48 and 50 before, then 49 and 51
// after. Flag 22 is raised in Forest3_1, on the way in.
void buildScriptForest3_2()
{
  addExit("西へ移動", Forest3_1, "start_e", 'L');
  addScriptLine("-----------------------------");
  addScriptLine("*ゴーレム戦前");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">エンゼルアイ >ここが森のいちばん奥ね。 >アイはいるかしら……。");
  addScriptLine(">dovov >だれかいるみたいだ。 >大きな影が二つ見えるよ。");
  // Before a fight the golems are addressed with the prefix MOB/, and after the win as NPC/. A
  // line that moves or turns them has to use the prefix for its side of the fight.
  addScriptLine("MOVE : MOB/泥像 : golem_a_1 : 0.12");
  addScriptLine("MOVE : MOB/苔ゴーレム : golem_b_1 : 0.12");
  addScriptLine("MOVEWAIT");
  addScriptLine("DIR : MOB/泥像 : L");
  addScriptLine("SETFACE : 泥像 : 右外");
  addScriptLine("SETFACE : 苔ゴーレム : 右外サブ");
  addScriptLine("MOVEFACE : 泥像 : 右中");
  addScriptLine("MOVEFACE : 苔ゴーレム : 右中サブ");
  addScriptLine(">泥像 >む……また客か。");
  addScriptLine(">苔ゴーレム >ここは我らの掘り場だ。 >珍しい石を掘っておるのだ。");
  addScriptLine(">泥像 >何の用だ、小さいの。");
  addScriptLine(">dovov >人を探しているんです。");
  addScriptLine(">苔ゴーレム >人探しか。そういえば >さっき宝探しの者が来たな。");
  addScriptLine(">泥像 >我らの掘った穴を >のぞきこんでいきおった。");
  addScriptLine(">苔ゴーレム >珍しい石はなかなか出ぬ。 >そこへ宝だ宝だと騒がれて、 >どうにも腹が立ってな。");
  addScriptLine(">エンゼルアイ >その子、アイといいます！ >どこへ行ったのか >教えてもらえませんか？");
  addScriptLine(">泥像 >ふん、ただでは教えんぞ。");
  addScriptLine(">苔ゴーレム >たまったうっぷんが晴れぬ。");
  addScriptLine(">dovov >ええと……つまり、 >どうすれば >教えてもらえるんですか？");
  addScriptLine(">泥像 >決まっておる。");
  addScriptLine(">苔ゴーレム >我らと戦え。 >思いきり暴れれば気も晴れよう。");
  addScriptLine(">泥像 >手加減はせんぞ！");
  addScriptLine(">苔ゴーレム >勝てたなら、 >知っていることを話してやろう。");
  addScriptLine("MOTION : dovov : 1");
  addScriptLine(">dovov >やっぱりこうなるのか……。 >でも、アイのためだ。 >受けて立つよ！");
  // The boss music starts here and is left running when the event ends. The victory event stops it
  // with its first line.
  addScriptLine("PLAYBGM : ボス戦");
  addScriptLine("FLAG : 19 : 1");
  addScriptLine("FLAG : 23 : 1");
  addScriptLine("-----------------------------");
  addScriptLine("*ゴーレム戦勝利");
  addScriptLine("PLAYBGM : 停止");
  addScriptLine("PLAYSE : 勝利");
  addScriptLine("FADEOUT");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 泥像 : 右中");
  addScriptLine("SETFACE : 苔ゴーレム : 右中サブ");
  // Flag 20 rises before the first RESETNPC, so the golems are placed as beaten ones while the
  // screen is dark. Forest3_1 reads the same flag when the party next comes this way.
  addScriptLine("FLAG : 20 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("FLAG : 21 : 1"); // set after the first placement so that only the second one brings the ice
  addScriptLine("POS : 主人公 : slime_c");
  addScriptLine("POS : 隊列A : eye_b");
  addScriptLine("DIR : 主人公 : R");
  addScriptLine("DIR : 隊列A : R");
  addScriptLine("SYSTEM : 移動ルート初期化");
  addScriptLine("FADEIN");
  addScriptLine(">泥像 >ぐぬぬ……まいった。");
  addScriptLine(">苔ゴーレム >よく暴れた。少しすっきりしたぞ。");
  addScriptLine(">dovov >それはよかった……ふう。");
  addScriptLine(">泥像 >だが、石が出ぬ憂さは残るな。");
  addScriptLine(">苔ゴーレム >珍しい石がどこかにないものか。");
  addScriptLine(">dovov >……そうだ、ちょっと待ってて。");
  // The faces are cleared so that the hero's walk and the freezing can be watched on the map. As
  // they are deleted and not just moved aside, all four are set again before the talk goes on.
  addScriptLine("DELFACE : dovov");
  addScriptLine("DELFACE : エンゼルアイ");
  addScriptLine("DELFACE : 泥像");
  addScriptLine("DELFACE : 苔ゴーレム");
  addScriptLine("WAIT : 0 : 15");
  addScriptLine("MOVE : 主人公 : slime_c_2 : 0.12");
  addScriptLine("MOVEWAIT");
  addScriptLine("DIR : 隊列A : U");
  addScriptLine("DIR : NPC/泥像 : U");
  addScriptLine("DIR : NPC/苔ゴーレム : U");
  addScriptLine("WAIT : 0 : 30");
  addScriptLine("PLAYSE : 凍結");
  // This second placement finds flag 21 raised and so adds the ice. Unlike the first one it runs
  // in full view, right after the freezing sound, so that the ice appears on cue.
  addScriptLine("RESETNPC");
  addScriptLine("WAIT : 0 : 40");
  addScriptLine("DIR : 主人公 : D");
  addScriptLine("WAIT : 0 : 30");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 泥像 : 右中");
  addScriptLine("SETFACE : 苔ゴーレム : 右中サブ");
  addScriptLine(">dovov >はい、ぼくの冷気で作った氷だよ。");
  addScriptLine(">泥像 >おお……きらきら光っておる。");
  addScriptLine(">苔ゴーレム >これは見事だ。宝石のようだ。");
  addScriptLine(">泥像 >気に入った。礼を言うぞ。");
  addScriptLine(">dovov >よかった。 >それで、アイのことなんだけど。");
  addScriptLine(">苔ゴーレム >うむ。あの宝探しの者なら >集落へ帰ると言っておったぞ。");
  addScriptLine(">エンゼルアイ >集落へ帰ったんですか？");
  addScriptLine(">泥像 >うむ、間違いない。");
  addScriptLine(">苔ゴーレム >宝は見つからなかったようだがな。");
  addScriptLine(">エンゼルアイ >よかった……無事なのね。");
  addScriptLine(">dovov >それじゃあ、 >ぼくたちも集落へ戻ろう。");
  addScriptLine(">エンゼルアイ >ええ。 >アイに会ったら、しっかり >叱ってあげなくちゃ。");
  addScriptLine(">dovov >ほどほどにね。 >さあ、帰ろう。");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : ALL");
  addScriptLine("SYSTEM : 隊列位置初期化");
  addScriptLine("FADEIN");
  addScriptLine("-----------------------------");
  addScriptLine("*泥像A");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 泥像 : 右中");
  addScriptLine(">泥像 >石ではないが、きれいなものだ。");
  addScriptLine("-----------------------------");
  addScriptLine("*泥像B");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 泥像 : 右中");
  addScriptLine(">泥像 >氷というのも、なかなかよいものだ。");
  addScriptLine("-----------------------------");
  // When a golem talks alone it takes the front position 右中. 苔ゴーレム stands at 右中サブ only in scenes
  // that show both golems.
  addScriptLine("*苔ゴーレムA");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 苔ゴーレム : 右中");
  addScriptLine(">苔ゴーレム >探し人は、きっと集落へ帰ったぞ。");
  addScriptLine("-----------------------------");
  addScriptLine("*苔ゴーレムB");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 苔ゴーレム : 右中");
  addScriptLine(">苔ゴーレム >だが、氷はいつかとけてしまう。 >やはり石が必要なのだ。");
  addScriptLine("-----------------------------");
  addScriptLine("*ED後ゴーレム戦前");
  // The golems walk up before any talk here, whereas in the first meeting the party speaks before
  // they move.
  addScriptLine("MOVE : MOB/泥像 : golem_a_1 : 0.12");
  addScriptLine("MOVE : MOB/苔ゴーレム : golem_b_1 : 0.12");
  addScriptLine("MOVEWAIT");
  addScriptLine("DIR : MOB/泥像 : L");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 泥像 : 右外");
  addScriptLine("SETFACE : 苔ゴーレム : 右外サブ");
  addScriptLine("MOVEFACE : 泥像 : 右中");
  addScriptLine("MOVEFACE : 苔ゴーレム : 右中サブ");
  addScriptLine(">苔ゴーレム >む、また来たのか。");
  addScriptLine(">泥像 >あの氷はとけてしまったわ。");
  addScriptLine(">苔ゴーレム >おかげで、うっぷんがまたたまった。");
  addScriptLine(">泥像 >相手をしてもらうぞ！");
  addScriptLine(">dovov >やっぱりそうなるのか……。 >いいよ、受けて立とう。");
  addScriptLine(">エンゼルアイ >今度はわたしも戦うわ。 >二人とも覚悟してね！");
  addScriptLine("PLAYBGM : ボス戦");
  addScriptLine("FLAG : 48 : 1");
  addScriptLine("FLAG : 50 : 1");
  addScriptLine("-----------------------------");
  addScriptLine("*ED後ゴーレム戦勝利");
  addScriptLine("PLAYBGM : 停止");
  addScriptLine("PLAYSE : 勝利");
  addScriptLine("FADEOUT");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 泥像 : 右中");
  addScriptLine("SETFACE : 苔ゴーレム : 右中サブ");
  // This win places the characters twice. Flag 49 sets them up for the closing talk, and flag 51
  // with the second RESETNPC, after the screen has gone dark again, sets them up for the time
  // after it. Raising both flags together would lose the arrangement used during the talk.
  addScriptLine("FLAG : 49 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("POS : 主人公 : slime_c");
  addScriptLine("POS : 隊列A : eye_b");
  addScriptLine("DIR : 主人公 : R");
  addScriptLine("DIR : 隊列A : R");
  addScriptLine("FADEIN");
  addScriptLine(">苔ゴーレム >ふう、よく暴れた。");
  addScriptLine(">泥像 >さて、また石を掘るとするか。");
  addScriptLine(">dovov >またたまったら、 >いつでも相手になるよ。 >石探し、がんばってね。");
  addScriptLine("FADEOUT");
  addScriptLine("FLAG : 51 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("DELFACE : ALL");
  addScriptLine("SYSTEM : 隊列位置初期化");
  addScriptLine("FADEIN");
  addScriptLine("-----------------------------");
  addScriptLine("*ED後ゴーレム戦前2");
  addScriptLine("MOVE : MOB/泥像 : golem_a_1 : 0.12");
  addScriptLine("MOVE : MOB/苔ゴーレム : golem_b_1 : 0.12");
  addScriptLine("MOVEWAIT");
  addScriptLine("DIR : MOB/泥像 : L");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 泥像 : 右外");
  addScriptLine("SETFACE : 苔ゴーレム : 右外サブ");
  addScriptLine("MOVEFACE : 泥像 : 右中");
  addScriptLine("MOVEFACE : 苔ゴーレム : 右中サブ");
  addScriptLine(">苔ゴーレム >また来たか。ちょうどよい。");
  addScriptLine(">泥像 >今日も相手をしてもらうぞ！");
  addScriptLine(">dovov >よし、かかってこい！");
  addScriptLine("PLAYBGM : ボス戦");
  // Only flag 48 is raised here. The longer rematch intro above raises 50 as well.
  addScriptLine("FLAG : 48 : 1");
  addScriptLine("-----------------------------");
  addScriptLine("*ED後泥像");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 泥像 : 右中");
  addScriptLine(">泥像 >こつこつ掘るのが肝心なのだ。");
  addScriptLine("-----------------------------");
  addScriptLine("*ED後苔ゴーレム");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 苔ゴーレム : 右中");
  addScriptLine(">苔ゴーレム >珍しい石は、なかなか見つからぬ。");
}
