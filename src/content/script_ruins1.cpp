// The ruins' first half: the entrance hall, the dry channel and the resting room. One line per
// call, in the order the runner reads them.
#include "content/scripts.h"
#include "events/events.h"

void buildScriptRuin1()
{
  // The exit area is named 外へ移動, which this script lacks, so it falls back to the first label.
  addScriptLine("*出口");
  // IFNUM tests for an exact value, and flag 57 has three of them. It is 0 until 魔道ゼリー joins, 1
  // from then on, and 2 once he has said goodbye here. On the first exit with him 57 is 1, so the
  // talk runs and sets 2; on the next exit 2 does not match 1 and the hero goes straight to the
  // warp.
  addScriptLine("IFNUM : FLAG : 57 : 1");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : 魔道ゼリー : 右中");
  addScriptLine(">魔道ゼリー >外へ出るのか。わしは中で待っておるぞ。");
  addScriptLine(">dovov >えっ、いっしょに来ないの？ >ゼリーさんがいると心強いのに。");
  addScriptLine(">魔道ゼリー >遺跡の中へ戻れば、また力を貸そう。");
  addScriptLine("FLAG : 57 : 2");
  addScriptLine("ENDIF");
  // From here on the lines are shared by every exit, with or without the goodbye. Clearing the
  // faces after the fade keeps them from vanishing in plain view.
  addScriptLine("PLAYSE : ワープ");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : ALL");
  addMapChange(FieldE, "start_warp", 'R');
  addScriptLine("-------------------");
  addExit("北へ移動", Ruin2, "start_s", 'U');
  addScriptLine("-------------------");
  // The first map is used while the flag is down, the second once it is up. Before the channel is
  // filled the hero enters the dry Ruin4, afterwards the flooded Ruin4_b. Both maps are entered at
  // the same point name, so both need a start_w.
  addBranchingExit("東へ移動", FlagFirstChannelFilled, Ruin4, Ruin4_b, "start_w", 'R');
  addScriptLine("-------------------");
  addWarp(Ruin10_b, "start_warp", 'D');
  addScriptLine("-------------------");
  addScriptLine("*エンゼルアイ合流");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >ここは……どこだろう？");
  addScriptLine(">dovov >池に飛びこんだと思ったら、 >古い建物の中に出ちゃった。");
  // The walk has two legs: MOVE gives the first point and MOVEPLUS adds the second. Her face
  // slides in during the walk, and MOVEBACK closes the group; these scripts use it in place of
  // MOVEWAIT where a walk and a face slide go together.
  addScriptLine("MOVE : NPC/エンゼルアイ : eye_b_ev2 : 0.12");
  addScriptLine("MOVEPLUS : NPC/エンゼルアイ : eye_b_ev3 : 0.12");
  addScriptLine("SETFACE : エンゼルアイ : 右外");
  addScriptLine("MOVEFACE : エンゼルアイ : 右中");
  addScriptLine("MOVEBACK");
  addScriptLine(">エンゼルアイ >あら、あなたも来てくれたのね！");
  addScriptLine(">dovov >エンゼルアイ、先に来ていたんだね。");
  addScriptLine(">dovov >ここはいったいどこなの？ >池の中にこんな場所があるなんて。");
  addScriptLine(">エンゼルアイ >ここは古い遺跡の中よ。");
  addScriptLine(">エンゼルアイ >池の水面と、この遺跡の入口が >魔法でつながっているみたいなの。");
  addScriptLine(">dovov >いったいだれが、何のために >そんなことをしたんだろう。");
  addScriptLine(">エンゼルアイ >わからないわ。でも、だれかが >わざと池と遺跡をつないだのよ。 >自然にできたものじゃないわ。");
  addScriptLine(">dovov >じゃあ、アイもその魔法で >ここへ来たのかもしれないね。");
  addScriptLine("WAIT : 0 : 30");
  // Her face crosses to dovov's side and returns, with pauses around both moves, as if she were
  // looking about before she answers.
  addScriptLine("MOVEFACE : エンゼルアイ : 左中サブ");
  addScriptLine("WAIT : 0 : 45");
  addScriptLine("MOVEFACE : エンゼルアイ : 右中");
  addScriptLine("WAIT : 0 : 30");
  addScriptLine(">エンゼルアイ >ええ、きっとそうだわ。 >あの子はこの遺跡のどこかに >いるはずよ。");
  addScriptLine(">dovov >それなら、いっしょに探そう。 >ひとりで進むのは危ないよ。 >ここには魔物もいそうだし。");
  addScriptLine(">dovov >また力を合わせようよ。");
  addScriptLine(">エンゼルアイ >ありがとう。とても心強いわ。");
  addScriptLine(">dovov >よし、決まりだね。 >アイを見つけて、みんなで帰ろう。");
  addScriptLine(">dovov >まずは遺跡の奥を >調べてみよう。");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : dovov");
  addScriptLine("DELFACE : エンゼルアイ");
  // She joins as number 0, just as in the forest, and flag 30 rises before RESETNPC so that the
  // new placement takes it into account. The screen stays dark throughout.
  addScriptLine("SYSTEM : 仲間加入 : 0");
  addScriptLine("FLAG : 30 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("FADEIN");
  addScriptLine("-------------------");
  addScriptLine("*ED後魔道ゼリー再加入");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : 魔道ゼリー : 右外");
  addScriptLine("MOVEFACE : 魔道ゼリー : 右中");
  addScriptLine(">魔道ゼリー >おお、おぬしらか。よく来たのう。");
  addScriptLine(">dovov >ゼリーさん、また会えたね。 >元気にしてた？");
  addScriptLine(">魔道ゼリー >うむ、わしはこのとおりじゃ。");
  addScriptLine(">魔道ゼリー >あれから遺跡も静かになってのう。 >少々退屈しておったところじゃ。");
  addScriptLine(">dovov >ぼくたち、もう一度遺跡の中を >見て回ろうと思うんだ。");
  addScriptLine(">魔道ゼリー >ほう、それならわしも行こう。 >遺跡の中ならば、わしの魔法で >おぬしらを助けられるぞ。");
  addScriptLine(">dovov >やった、ゼリーさんが >いてくれると心強いよ。");
  addScriptLine(">エンゼルアイ >またみんなで冒険できるのね。 >うれしいわ。 >よろしくね、ゼリーさん。");
  addScriptLine(">魔道ゼリー >ただし、わしがついて行けるのは >この遺跡の中だけじゃぞ。");
  addScriptLine(">魔道ゼリー >外へ出たら、入口で >待っておるからの。");
  addScriptLine(">dovov >うん、わかった。よろしくね！");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : ALL");
  // Number 1 is 魔道ゼリー, the same as at his first joining in Ruin3. This return is recorded in flag
  // 52 and leaves 57, the flag behind his goodbye at the exit, untouched.
  addScriptLine("SYSTEM : 仲間加入 : 1");
  addScriptLine("FLAG : 52 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("FADEIN");
}

// Ruin1, Ruin2, Ruin3 and the channel room form a ring: north, east, south and west lead back to
// the start. The channel room can thus be entered from the west and from the north.
void buildScriptRuin2()
{
  addExits({
      {"南へ移動", Ruin1, "start_n", 'D'},
      {"東へ移動", Ruin3, "start_w", 'R'},
  });
}

void buildScriptRuin3()
{
  addExit("西へ移動", Ruin2, "start_e", 'L');
  addScriptLine("-------------------");
  // Three exits lead into the channel room: this one, one in Ruin1 and one in Ruin5. They must all
  // test the same flag, or one of them would bring back the dry channel after it has been filled.
  addBranchingExit("南へ移動", FlagFirstChannelFilled, Ruin4, Ruin4_b, "start_n", 'D');
  addScriptLine("-------------------");
  addScriptLine("*魔道ゼリー加入");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : 魔道ゼリー : 右中");
  addScriptLine(">魔道ゼリー >む、こんなところに客とは珍しいのう。 >わしは魔道ゼリー。この遺跡で >修行をしておる者じゃ。");
  addScriptLine(">dovov >こんにちは。ぼくたち、 >池から遺跡に来たんだ。");
  addScriptLine(">魔道ゼリー >ほう、池の転送をくぐって来たか。");
  addScriptLine(">魔道ゼリー >入口の転送の魔法は、わしが >保っておるものなのじゃ。");
  addScriptLine(">エンゼルアイ >あなたが池とここをつないだの？");
  addScriptLine(">dovov >そうだったんだ……。");
  addScriptLine(">エンゼルアイ >あの、わたしたち、ある子を >探しているの。わたしと同じ >目玉の魔物で、アイという子よ。");
  addScriptLine(">エンゼルアイ >見かけなかったかしら？");
  addScriptLine(">魔道ゼリー >目玉の魔物か……。そういえば >奥の方で見かけた気がするのう。");
  addScriptLine(">魔道ゼリー >じゃが、この先は魔物も多い。 >迷いこんだのなら、今ごろ >困っておるかもしれん。");
  addScriptLine(">dovov >早く見つけてあげなきゃ！");
  addScriptLine(">魔道ゼリー >待て待て、あわてるでない。 >おぬしらだけでは心配じゃ。 >わしもついて行こう。");
  addScriptLine(">エンゼルアイ >えっ、いいの？");
  addScriptLine(">エンゼルアイ >ありがとう。 >でも、入口の転送の魔法は >だいじょうぶなの？");
  addScriptLine(">魔道ゼリー >遺跡の中におる間は心配いらん。 >魔法はちゃんと保っておける。");
  addScriptLine(">魔道ゼリー >わしは攻撃の魔法が得意でな。 >魔物が近づけば追いはらおう。");
  addScriptLine(">エンゼルアイ >とても頼もしいわ。");
  addScriptLine(">魔道ゼリー >ただし、わしが行けるのは >この遺跡の中だけじゃ。 >それはおぼえておいてくれ。");
  addScriptLine(">dovov >うん、わかった！");
  addScriptLine(">dovov >ゼリーさん、よろしくね。 >いっしょにアイを探そう。 >きっと見つかるよ。");
  addScriptLine(">魔道ゼリー >うむ。では参ろうかの。");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : dovov");
  addScriptLine("DELFACE : エンゼルアイ");
  addScriptLine("DELFACE : 魔道ゼリー");
  addScriptLine("SYSTEM : 仲間加入 : 1");
  addScriptLine("FLAG : 31 : 1");
  // This value arms the one-time goodbye at the exit in Ruin1, which is skipped for 0 and for 2.
  addScriptLine("FLAG : 57 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("FADEIN");
}

void buildScriptRuin4()
{
  addExits({
      {"西へ移動", Ruin1, "start_e", 'L'},
      {"北へ移動", Ruin3, "start_s", 'U'},
      {"南へ移動", Ruin5, "start_n", 'D'},
  });
  addScriptLine("-------------------");
  // Halfway through, the scene moves to the flooded copy of this map and ends there.
  addScriptLine("*水路イベント");
  addScriptLine("FADEOUT");
  addScriptLine("POS : 主人公 : slime_c");
  addScriptLine("POS : 隊列A : eye_b_1");
  addScriptLine("POS : 隊列B : slime_d");
  addScriptLine("DIR : 仲間全員 : D");
  addScriptLine("FADEIN");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : 魔道ゼリー : 右中");
  addScriptLine(">dovov >あれ、道が切れてる……。");
  addScriptLine(">dovov >水の流れていない水路だ。 >これじゃ向こうへ渡れないよ。");
  addScriptLine(">魔道ゼリー >ふむ、かれた水路じゃな。");
  addScriptLine(">魔道ゼリー >魔法で渡ることもできるが、 >むだに魔法を使うのは >ひかえたいのう。");
  addScriptLine("MOVEFACE : dovov : 右中サブ");
  addScriptLine("WAIT : 0 : 15");
  addScriptLine("MOVEFACE : dovov : 左中");
  addScriptLine(">dovov >うーん、どうしよう……。");
  addScriptLine(">エンゼルアイ >わたしなら飛んで渡れるわ。 >向こうを見てくるわね。");
  addScriptLine(">dovov >うん、気をつけてね！");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : ALL");
  // She gets two settings while the screen is dark: すり抜け lets her pass over the gap that stops the
  // others, and 視点キャラ makes the view follow her and not the hero, who stays behind.
  addScriptLine("CHARA : 隊列A : すり抜け");
  addScriptLine("CHARA : 隊列A : 視点キャラ");
  addScriptLine("FADEIN");
  addScriptLine("MOVE : 隊列A : eye_b_2 : 0.12");
  addScriptLine("MOVEWAIT");
  addScriptLine("DIR : 隊列A : R");
  addScriptLine("SETFACE : エンゼルアイ : 左中");
  addScriptLine(">エンゼルアイ >あっ、床に魔法陣があるわ！");
  addScriptLine("DELFACE : エンゼルアイ");
  addScriptLine("MOVE : 隊列A : eye_b_3 : 0.12");
  addScriptLine("MOVEWAIT");
  addScriptLine("PLAYSE : 魔法");
  addScriptLine("FADEOUT");
  // The flag is raised before the map line, so the flooded map is entered with the channel already
  // counted as filled, and the exits that branch on it agree with what the player sees.
  addScriptLine("FLAG : 32 : 1");
  addMapLine(Ruin4_b, "slime_c");
  // From here on the point names are looked up on Ruin4_b, so that map needs its own slime_c,
  // eye_b_1 and slime_d. The hero gets his place from the map line itself; the two companions have
  // to be placed by hand.
  addScriptLine("POS : 隊列A : eye_b_1");
  addScriptLine("POS : 隊列B : slime_d");
  addScriptLine("DIR : 仲間全員 : D");
  // The line above turned the whole party down, and this one then turns エンゼルアイ back up towards the
  // others. Swapped, the general line would undo hers.
  addScriptLine("DIR : 隊列A : U");
  addScriptLine("FADEIN");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : 魔道ゼリー : 右中");
  addScriptLine(">dovov >わあ、水路に水が流れてきた！ >これで向こうへ渡れるね。");
  addScriptLine(">魔道ゼリー >あの魔法陣が、水路に水を >流すしかけだったようじゃな。");
  addScriptLine(">魔道ゼリー >よく見つけたのう、お嬢さん。");
  addScriptLine(">dovov >エンゼルアイ、ありがとう！ >おかげで先へ進めるよ。");
  addScriptLine(">魔道ゼリー >これで道が開けたのう。 >さあ、先を急ごうではないか。 >アイが待っておるぞ。");
  addScriptLine(">dovov >うん、行こう！");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : ALL");
  addScriptLine("POS : 主人公 : slime_c");
  addScriptLine("SYSTEM : 隊列位置初期化");
  addScriptLine("FADEIN");
}

void buildScriptRuin5()
{
  addBranchingExit("北へ移動", FlagFirstChannelFilled, Ruin4, Ruin4_b, "start_s", 'U');
  addScriptLine("-------------------");
  addExit("東へ移動", Ruin6, "start_w", 'R');
}

void buildScriptRuin6()
{
  addExits({
      {"西へ移動", Ruin5, "start_e", 'L'},
      {"北へ移動", Ruin7, "start_s", 'U'},
  });
  addScriptLine("-------------------");
  addScriptLine("*回復ポイント");
  addScriptLine("PLAYSE : 回復B");
  addScriptLine("CHARA : 仲間全員 : フラッシュ");
  addScriptLine("SYSTEM : 全回復");
  addScriptLine("-------------------");
  addScriptLine("*会話イベント");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : 魔道ゼリー : 右中");
  addScriptLine(">魔道ゼリー >ここは魔物の気配がないのう。 >少し休んでいかんか。");
  addScriptLine(">魔道ゼリー >わしも少々くたびれたわい。");
  addScriptLine("FADEOUT");
  // After the invitation the screen goes dark and the three are set around the resting spot, each
  // facing a different way. The faces stay up, so the talk goes on without setting them again.
  addScriptLine("POS : 主人公 : slime_c");
  addScriptLine("DIR : 主人公 : D");
  addScriptLine("POS : 隊列A : eye_b");
  addScriptLine("DIR : 隊列A : R");
  addScriptLine("POS : 隊列B : slime_d");
  addScriptLine("DIR : 隊列B : U");
  addScriptLine("FADEIN");
  addScriptLine(">dovov >ふう、ひと息つけるね。");
  addScriptLine(">dovov >ねえ、ゼリーさん。 >前から気になっていたんだけど、 >聞いてもいい？");
  addScriptLine(">魔道ゼリー >なんじゃ、言うてみい。");
  addScriptLine(">dovov >どうして魔法をあまり使わないの？");
  addScriptLine(">魔道ゼリー >ふむ……気づいておったか。");
  addScriptLine(">魔道ゼリー >わしはな、魔法の力を >ためておるのじゃよ。");
  addScriptLine(">エンゼルアイ >力をためている？ >何のために >そんなことをしているの？");
  addScriptLine(">魔道ゼリー >追いつきたい相手がおってな。");
  addScriptLine(">魔道ゼリー >わしらスライム族の長、 >水晶の魔人という方じゃ。");
  addScriptLine(">dovov >スライム族の長……？ >そんな方がいるなんて、 >初めて聞いたよ。");
  addScriptLine(">dovov >その方に追いつくって、 >どういうことなの？");
  addScriptLine(">魔道ゼリー >長はとても強い魔力の持ち主じゃ。");
  addScriptLine(">魔道ゼリー >わしは若いころから、あの方の >ようになりたいと願っておった。");
  addScriptLine(">魔道ゼリー >だから魔法はむだに使わず、 >少しずつ力をためておるのじゃ。");
  addScriptLine(">魔道ゼリー >いつかあの方に追いつける >その日のためにのう。");
  addScriptLine(">エンゼルアイ >そうだったのね。 >だから水路でも魔法を >使わなかったのね。");
  addScriptLine(">魔道ゼリー >うむ。それにな、もうひとつ >話しておくことがある。");
  addScriptLine(">魔道ゼリー >洞窟と森にあった転送の魔法、 >あれもわしがかけたものじゃ。");
  addScriptLine(">魔道ゼリー >修行で各地を回るうちに、 >行き来しやすいように >転送の魔法を残してきたのじゃ。");
  addScriptLine(">dovov >えっ、あの転送の魔法も >ゼリーさんのものだったの？ >ずいぶん助けられたよ。");
  addScriptLine(">dovov >ゼリーさんってすごいんだね。");
  addScriptLine(">魔道ゼリー >ほっほっ、それほどでもないわい。 >長にくらべればまだまだじゃ。");
  addScriptLine(">魔道ゼリー >さて、十分に休めたじゃろう。 >そろそろ先へ進もうかの。");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : ALL");
  addScriptLine("POS : 主人公 : slime_c");
  addScriptLine("SYSTEM : 隊列位置初期化");
  addScriptLine("FADEIN");
  // No RESETNPC follows, since this talk changes nobody's place on the map. The flag merely
  // records that the talk has been held.
  addScriptLine("FLAG : 33 : 1");
}

// The flooded copy has the same three exits as Ruin4 but no channel event, so the scene cannot
// start again here. A change to the exits of one copy belongs in the other too.
void buildScriptRuin4_b()
{
  addExits({
      {"西へ移動", Ruin1, "start_e", 'L'},
      {"北へ移動", Ruin3, "start_s", 'U'},
      {"南へ移動", Ruin5, "start_n", 'D'},
  });
}
