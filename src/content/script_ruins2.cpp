// The scripts of the deep ruins: the long corridors, the second dry channel with its bridge and
// warp home, and the last boss room with the night walk and the rematches after the ending.
// One line per call, in the order the runner reads them.
#include "content/scripts.h"
#include "events/events.h"

// This is a plain corridor between the resting room and Ruin8, with no events of its own.
void buildScriptRuin7()
{
  addExits({
      {"南へ移動", Ruin6, "start_n", 'D'},
      {"北へ移動", Ruin8, "start_s", 'U'},
  });
}

void buildScriptRuin8()
{
  addExits({
      {"南へ移動", Ruin7, "start_n", 'D'},
      {"東へ移動", Ruin9, "start_w", 'R'},
  });
}

// The way south leads onto the bridge once the channel has been crossed by magic.
void buildScriptRuin9()
{
  addExit("西へ移動", Ruin8, "start_e", 'L');
  addScriptLine("-------------------");
  // The order of the two maps is the same as for the first channel: Ruin10 while the flag is down,
  // Ruin10_b once it is up. Both copies are entered at start_n.
  addBranchingExit("南へ移動", FlagSecondChannelBridged, Ruin10, Ruin10_b, "start_n", 'D');
}

// The channel scene changes the map halfway: after its MAP line the points are Ruin10_b's.
void buildScriptRuin10()
{
  addExits({
      {"北へ移動", Ruin9, "start_s", 'U'},
      {"南へ移動", Ruin11, "start_n", 'D'},
  });
  addScriptLine("-------------------");
  addScriptLine("*水路イベント");
  addScriptLine("FADEOUT");
  addScriptLine("POS : 主人公 : slime_c");
  addScriptLine("POS : 隊列A : eye_b");
  addScriptLine("POS : 隊列B : slime_d");
  addScriptLine("DIR : 仲間全員 : D");
  addScriptLine("FADEIN");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : 魔道ゼリー : 右中");
  addScriptLine(">dovov >ここの水路も干上がってるな……。");
  addScriptLine(">エンゼルアイ >またしかけがないか見てくるわ！");
  addScriptLine("DELFACE : ALL");
  // Here she needs only すり抜け to cross the channel. The view stays with the hero, as the script
  // gives her no 視点キャラ, so this needs no fade either.
  addScriptLine("CHARA : 隊列A : すり抜け");
  addScriptLine("MOVE : 隊列A : eye_b_2 : 0.12");
  addScriptLine("MOVEWAIT");
  addScriptLine("DIR : 隊列A : L");
  addScriptLine("WAIT : 0 : 25");
  // She goes on to a further point, pauses there and comes back to eye_b_2. No flag rises along
  // the way, because the search finds nothing. She does not walk back to the party: the later POS
  // line puts her at eye_b after the map change.
  addScriptLine("MOVE : 隊列A : eye_b_3 : 0.12");
  addScriptLine("MOVEWAIT");
  addScriptLine("WAIT : 1 : 0");
  addScriptLine("MOVE : 隊列A : eye_b_2 : 0.12");
  addScriptLine("MOVEWAIT");
  addScriptLine("DIR : 隊列A : U");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : 魔道ゼリー : 右中");
  addScriptLine(">エンゼルアイ >だめ、今度はどこにも >スイッチが見つからないわ……。");
  addScriptLine(">魔道ゼリー >しかたない、わしの魔法で渡すかのう。");
  addScriptLine("PLAYSE : 魔法");
  addScriptLine("FADEOUT");
  // As at the first channel, the flag comes before the map line, so Ruin10_b is entered with the
  // crossing already recorded.
  addScriptLine("FLAG : 34 : 1");
  addMapLine(Ruin10_b, "slime_c");
  addScriptLine("POS : 隊列A : eye_b");
  addScriptLine("POS : 隊列B : slime_d");
  addScriptLine("DIR : 仲間全員 : D");
  addScriptLine("DIR : 隊列A : U");
  // No faces are set after this fade, unlike in Ruin4. The three set before the magic are not
  // deleted, and the rest of the talk relies on them. A DELFACE added before the map line would
  // need new SETFACE lines here.
  addScriptLine("FADEIN");
  addScriptLine(">魔道ゼリー >ふう……これで橋がかかったぞ。 >向こう岸へ渡れるはずじゃ。");
  addScriptLine(">魔道ゼリー >ついでに入口へ戻る >転送魔法も置いておいた。 >疲れたら使うがよい。");
  addScriptLine(">dovov >ありがとう、助かったよ。 >魔法、使ってよかったの？");
  addScriptLine(">魔道ゼリー >……実はのう、おぬしらに >話しておかねばならん >ことがあるのじゃ。");
  addScriptLine(">魔道ゼリー >アイが見つかったら、おぬしらを >この遺跡から追い出すつもりでおった。");
  addScriptLine(">魔道ゼリー >ここはわしの修行の場じゃからな。");
  addScriptLine(">エンゼルアイ >ええっ、そんなこと >考えてたの！？ >ひどいじゃない！");
  addScriptLine(">エンゼルアイ >でも、どうして今になって >話してくれたの？");
  addScriptLine(">魔道ゼリー >おぬしらと歩いてわかったのじゃ。");
  addScriptLine(">魔道ゼリー >わしは力をためることばかり >考えて、ひとりでこもっておった。");
  addScriptLine(">魔道ゼリー >じゃが、仲間のために >魔法を使うのも悪くない。");
  addScriptLine(">魔道ゼリー >魔力はまたためればよい。 >スライム族の長に追いつくのは >少し先になるがのう。");
  addScriptLine(">魔道ゼリー >すまなかったな。 >……許してくれるか？");
  addScriptLine(">dovov >気にしないで、ゼリーさん。 >ここまで来られたのも魔法のおかげだよ。");
  addScriptLine(">dovov >きっと長にも追いつけるさ。 >がんばって、応援してるよ！");
  addScriptLine(">魔道ゼリー >……ふん、言われるまでもないわ。 >じゃが、礼を言うぞ。 >さあ、アイを探しに行くぞ。");
  addScriptLine(">魔道ゼリー >この先にもまだ部屋がある。 >気を抜くでないぞ。");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : ALL");
  addScriptLine("POS : 主人公 : slime_c");
  addScriptLine("SYSTEM : 隊列位置初期化");
  addScriptLine("FADEIN");
}

// The last two events belong to the night walk, when the warp is the only way out.
void buildScriptRuin10_b()
{
  addExits({
      {"北へ移動", Ruin9, "start_s", 'U'},
      {"南へ移動", Ruin11, "start_n", 'D'},
  });
  addScriptLine("-------------------");
  // The warp back to the entrance passes a flag, while the one in Ruin1 that leads here does not.
  // The two arrive facing different ways, 'L' there and 'D' here.
  addWarp(Ruin1, "start_warp", 'L', FlagRuinsWarpOpen);
  addScriptLine("-------------------");
  addScriptLine("*回復ポイント");
  addScriptLine("PLAYSE : 回復B");
  addScriptLine("CHARA : 仲間全員 : フラッシュ");
  addScriptLine("SYSTEM : 全回復");
  addScriptLine("-------------------");
  addScriptLine("*北へ移動禁止");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : ゴーストフレア : 右中");
  addScriptLine(">dovov >おっと、外へはワープで出るんだった。");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : ALL");
  // The map changes to itself: the hero is put back at the warp point of this same map, away from
  // the northern edge. No FADEIN follows addMapChange in these scripts, whereas scenes that use
  // addMapLine fade in with a line of their own.
  addMapChange(Ruin10_b, "start_warp", 'U');
  addScriptLine("-------------------");
  addScriptLine("*外へワープ");
  addScriptLine("PLAYSE : ワープ");
  addScriptLine("FADEOUT");
  addMapChange(FieldE, "start_warp", 'R');
  // The event carries on after the map change, so this talk takes place outside on FieldE although
  // it is written in the script of Ruin10_b.
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : ゴーストフレア : 右中");
  addScriptLine(">dovov >よし、池に出たぞ。");
  addScriptLine(">ゴーストフレア >ほう……これが外の世界か。");
  addScriptLine(">dovov >夜だから、少しは涼しいな。 >集落まで案内するよ。");
  addScriptLine(">ゴーストフレア >うむ、頼んだぞ。");
  addScriptLine(">dovov >集落のみんながおどろく顔が >目に浮かぶなあ。 >さあ、行こう！");
}

void buildScriptRuin11()
{
  // The way back leads straight to the bridged copy without testing a flag, so the hero does not
  // return to the dry Ruin10 from here.
  addExit("北へ移動", Ruin10_b, "start_s", 'U');
  addScriptLine("-----------------------------");
  addScriptLine("*ゴーストフレア戦前");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  // With three speakers on the left the positions are 左中, 左中サブ and 左中サブB. Two faces given the same
  // position would collide.
  addScriptLine("SETFACE : 魔道ゼリー : 左中サブB");
  addScriptLine(">dovov >ここが遺跡のいちばん奥か……。 >アイはいないみたいだな。");
  addScriptLine(">dovov >……なんだか寒気がするぞ。");
  // The shaking lasts until 震え解除 further down, so it goes on through the whole talk before the
  // fight. The two lines belong together.
  addScriptLine("EDITFACE : dovov : 震え");
  addScriptLine(">エンゼルアイ >あなたが寒がるなんて珍しいわね。");
  addScriptLine(">dovov >ぼくにもよくわからないんだ……。");
  addScriptLine(">エンゼルアイ >何か、いやな気配がするわ。 >みんな、気をつけて！");
  addScriptLine(">魔道ゼリー >この気配……まさか。 >この部屋には昔から >炎の魔物が住むと聞くが……。");
  addScriptLine(">魔道ゼリー >わしも会ったことはないのじゃ。 >ただの噂だと思っておった。");
  addScriptLine(">魔道ゼリー >……来るぞ！");
  addScriptLine("SETFACE : ゴーストフレア : 右外");
  addScriptLine("MOVE : MOB/ゴーストフレア : flame_b_2 : 0.12");
  addScriptLine("MOVEFACE : ゴーストフレア : 右中");
  addScriptLine("MOVEBACK");
  addScriptLine(">ゴーストフレア >我が部屋に何用だ……。");
  addScriptLine(">魔道ゼリー >ほ、本当に出おった！");
  addScriptLine(">dovov >き、きみはだれ！？");
  addScriptLine(">dovov >ぼくたちは迷子を探してるだけなんだ。 >あやしい者じゃないよ。");
  addScriptLine(">dovov >ここを通してくれないか？");
  addScriptLine(">ゴーストフレア >我はゴーストフレア。 >この部屋に宿る炎の魔物なり。 >客人とは久しぶりだ。");
  addScriptLine(">魔道ゼリー >炎なのに、なぜこうも寒いのじゃ。");
  addScriptLine(">魔道ゼリー >冷たい炎など聞いたこともない。 >こやつ、ただ者ではないぞ。");
  addScriptLine(">ゴーストフレア >フフフ……我が炎は熱を奪う炎。 >ふれた者は凍えるのみ。");
  addScriptLine(">ゴーストフレア >ここまで来た勇気は認めよう。 >その力、我に試させてもらうぞ！");
  addScriptLine(">エンゼルアイ >戦うしかないみたいね。 >わたしも手伝うわ！");
  addScriptLine(">dovov >……震えてる場合じゃないな。");
  addScriptLine("EDITFACE : dovov : 震え解除");
  addScriptLine("MOTION : dovov : 1");
  addScriptLine(">dovov >寒さならぼくだって負けないぞ！ >受けて立つよ！ >みんな、行くぞ！");
  addScriptLine("MOTION : dovov : 0");
  addScriptLine(">魔道ゼリー >わしの魔法も見せてやろう。 >ためた魔力を使う時じゃ！");
  addScriptLine(">魔道ゼリー >おぬしら、遅れるでないぞ！");
  addScriptLine(">エンゼルアイ >回復はまかせて！");
  addScriptLine(">エンゼルアイ >ケガをしたら >すぐに下がってね。");
  addScriptLine(">ゴーストフレア >よかろう……。");
  addScriptLine("MOTION : ゴーストフレア : 1");
  addScriptLine(">ゴーストフレア >三人まとめて >かかってくるがよい！");
  addScriptLine("PLAYBGM : ラスボス戦");
  addScriptLine("FLAG : 35 : 1");
  addScriptLine("FLAG : 37 : 1");
  addScriptLine("-----------------------------");
  addScriptLine("*ゴーストフレア戦勝利");
  addScriptLine("PLAYBGM : 停止");
  addScriptLine("PLAYSE : 勝利");
  addScriptLine("FADEOUT");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 魔道ゼリー : 左中サブB");
  addScriptLine("SETFACE : ゴーストフレア : 右中");
  addScriptLine("FLAG : 38 : 1");
  // ゴーストフレア joins as number 2, and エンゼルアイ and 魔道ゼリー leave as 0 and 1. This is done before RESETNPC
  // because the scene then needs those two as map characters: later lines address them as NPC/ and
  // no longer as 隊列A and 隊列B.
  addScriptLine("SYSTEM : 仲間加入 : 2");
  addScriptLine("SYSTEM : 仲間離脱 : 0");
  addScriptLine("SYSTEM : 仲間離脱 : 1");
  addScriptLine("RESETNPC");
  // Flag 39 is held back until the placement above is done, so the characters of the farewell
  // scene are placed without it. The second RESETNPC, at the end of the event, is the one that
  // sees it.
  addScriptLine("FLAG : 39 : 1");
  addScriptLine("POS : 主人公 : slime_c");
  addScriptLine("DIR : 主人公 : D");
  // The newcomer stands in the third party slot, 隊列C, and has to be placed by hand because he was
  // a map opponent until a moment ago.
  addScriptLine("POS : 隊列C : spirit_4");
  addScriptLine("FADEIN");
  addScriptLine(">ゴーストフレア >見事だ……我の負けである。");
  addScriptLine(">dovov >はあ、はあ……。 >なんとか勝てたか。");
  addScriptLine(">ゴーストフレア >これほどの強さとはな。 >久しぶりに心躍る戦いであった。");
  addScriptLine(">dovov >ぼくも楽しかったよ。 >きみの炎、ひんやりして気持ちいいね。");
  addScriptLine(">ゴーストフレア >我が炎を心地よいと申すか。 >おかしな者たちだ。");
  addScriptLine(">エンゼルアイ >でも、アイはここにも >いなかったわね……。");
  addScriptLine(">エンゼルアイ >どこへ行っちゃったのかしら。");
  addScriptLine(">魔道ゼリー >さて、わしはそろそろ >修行に戻るとするかのう。");
  addScriptLine(">魔道ゼリー >使った魔力を >またためなおさねばならん。");
  addScriptLine(">ゴーストフレア >修行とな。 >そなた、なかなかの魔力であった。 >また手合わせ願いたいものだ。");
  addScriptLine(">魔道ゼリー >ふん、望むところじゃ。 >……ところで、おぬしら。");
  addScriptLine(">魔道ゼリー >アイなら、とっくに >この部屋におるぞ。 >さっきから気配がしておる。");
  addScriptLine(">エンゼルアイ >ええっ！？ >どこにいるの？");
  addScriptLine(">dovov >全然気づかなかった……。 >戦いに夢中だったからな。 >どこにいるの？");
  addScriptLine(">魔道ゼリー >あの物陰じゃよ。");
  addScriptLine(">魔道ゼリー >ほれ、出てくるがよい。 >みんな、おぬしを >心配しておったのじゃぞ。");
  addScriptLine(">魔道ゼリー >では、わしは行くぞ。");
  addScriptLine(">エンゼルアイ >ありがとう、ゼリーさん！");
  addScriptLine(">魔道ゼリー >達者でな。");
  addScriptLine("MOVE : NPC/魔道ゼリー : ev_move : 0.12");
  addScriptLine("MOVEFACE : 魔道ゼリー : 左外");
  addScriptLine("MOVEBACK");
  addScriptLine("POS : NPC/アイ : eye_a");
  addScriptLine("DIR : 主人公 : U");
  addScriptLine("DIR : NPC/エンゼルアイ : U");
  // Both faces wait outside on the right, but only アイ comes in now; スライム follows a few lines
  // later. They take the sub positions because ゴーストフレア still holds 右中.
  addScriptLine("SETFACE : スライム : 右外");
  addScriptLine("SETFACE : アイ : 右外サブ");
  addScriptLine("MOVEFACE : アイ : 右中サブB");
  addScriptLine(">アイ >み、みんな……ごめんなさい……。");
  addScriptLine(">エンゼルアイ >アイ、無事だったのね！ >本当によかったわ……。");
  addScriptLine("POS : NPC/スライム : slime_a");
  addScriptLine("MOVEFACE : スライム : 右中サブ");
  addScriptLine(">スライム >へへっ、見つかっちゃったか。 >オイラもいるぜ！");
  addScriptLine(">エンゼルアイ >あなたまでいたの、スライム！");
  addScriptLine(">dovov >どうしてきみたちが >こんな遺跡の奥にいるの？ >みんな心配してたんだよ。");
  addScriptLine(">dovov >まさか、またいたずら？ >正直に話してごらん。");
  addScriptLine(">スライム >いたずらじゃないってば！");
  addScriptLine(">エンゼルアイ >じゃあ、何なのよ？");
  addScriptLine(">アイ >スライムに連れてこられたの……。");
  addScriptLine(">スライム >池の底に遺跡があるって聞いてさ。 >お宝があるかもしれないだろ？ >だからアイを誘ったんだ。");
  addScriptLine(">スライム >でも奥まで来たら、 >あのおっかない炎がいてさ。 >ずっと隠れてたんだよ。");
  addScriptLine(">アイ >こわくて出られなかったの……。");
  addScriptLine(">スライム >おまえらがたおしてくれて >助かったぜ！");
  addScriptLine(">アイ >ありがとう……。");
  addScriptLine(">スライム >さーて、お宝もなかったし >そろそろ帰るとするか！");
  addScriptLine(">スライム >アイ、行くぞ！");
  // Those who leave go one after another to the same point, ev_move. Each walk goes with a face
  // sliding out and is closed by MOVEBACK before the next speaker begins.
  addScriptLine("MOVEFACE : スライム : 右外");
  addScriptLine("MOVE : NPC/スライム : ev_move : 0.12");
  addScriptLine("MOVEBACK");
  addScriptLine(">アイ >ま、待ってよー！");
  addScriptLine("MOVEFACE : アイ : 右外");
  addScriptLine("MOVE : NPC/アイ : ev_move : 0.12");
  addScriptLine("MOVEBACK");
  addScriptLine("DIR : 主人公 : L");
  addScriptLine("DIR : NPC/エンゼルアイ : R");
  addScriptLine(">エンゼルアイ >もう、しょうがないんだから。");
  addScriptLine(">エンゼルアイ >わたしはあの子たちを >集落まで送っていくわ。 >また勝手にどこか行かないようにね。");
  addScriptLine(">dovov >うん、頼んだよ。 >気をつけてね。");
  addScriptLine("MOVEFACE : エンゼルアイ : 右外");
  addScriptLine("MOVE : NPC/エンゼルアイ : ev_move : 0.12");
  addScriptLine("MOVEBACK");
  addScriptLine("DIR : 主人公 : D");
  addScriptLine(">ゴーストフレア >騒がしい者たちであったな。 >……さて、そなたはどうする。 >我はまたひとりに戻るのみだ。");
  addScriptLine(">dovov >ねえ、ゴーストフレア。");
  addScriptLine(">ゴーストフレア >なんだ。");
  addScriptLine(">ゴーストフレア >まだ戦い足りぬと申すか？ >よかろう、いつでも……。");
  addScriptLine(">dovov >違う違う、そうじゃなくて。");
  addScriptLine(">dovov >ぼくたちの集落に >来てみない？");
  addScriptLine(">dovov >きみの寒さとこわさに >ぴったりの役目があるんだ。");
  addScriptLine(">ゴーストフレア >我にふさわしい役目……とな？");
  addScriptLine(">dovov >うん、夏にはきっと >みんなに喜ばれるはずだ。 >くわしくは着いてから話すよ。");
  addScriptLine(">ゴーストフレア >……おもしろい。 >そなたについて行こう。");
  addScriptLine(">dovov >よし、決まりだ！");
  addScriptLine("FADEOUT");
  // Two faces are named here because the other four have already slid out to the sides during
  // their farewells.
  addScriptLine("DELFACE : dovov");
  addScriptLine("DELFACE : ゴーストフレア");
  addScriptLine("SYSTEM : 隊列位置初期化");
  addScriptLine("RESETNPC");
  addScriptLine("FADEIN");
  addScriptLine("-----------------------------");
  addScriptLine("*ED後ゴーストフレア戦前");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 魔道ゼリー : 左中サブB");
  addScriptLine("SETFACE : ゴーストフレア : 右外");
  addScriptLine("MOVEFACE : ゴーストフレア : 右中");
  // Flag 55 is 0 until the end of this event raises it. The first rematch therefore gets the long
  // greeting, and later ones take the ELSE branch with the short one.
  addScriptLine("IFNUM : FLAG : 55 : 0");
  addScriptLine(">dovov >ゴーストフレア、久しぶりだね。 >元気にしてた？");
  addScriptLine(">ゴーストフレア >うむ。 >あのきもだめしは実に愉快であった。");
  addScriptLine(">ゴーストフレア >あれから我は >さらに炎をみがいたのだ。");
  addScriptLine(">ゴーストフレア >今の我は >あの時よりずっと強いぞ。");
  addScriptLine(">dovov >へえ、それは楽しみだな。 >もしかして、 >また勝負したいってこと？");
  addScriptLine(">ゴーストフレア >察しがよいな。 >どの強さで挑むか選ぶがよい。");
  addScriptLine("ELSE");
  addScriptLine(">dovov >また来たよ、ゴーストフレア。 >今日も勝負してくれる？");
  addScriptLine(">ゴーストフレア >よくぞ来た。 >さあ、どの強さで挑む？");
  addScriptLine("ENDIF");
  // The 2 is the number of choices, and the answer is read back through SELECT counting from 0.
  // Picking the first gives 0 and the full-strength branch; the second gives 1 and falls to ELSE.
  addScriptLine("SELECT : 2 : 本気のゴーストフレアと勝負 : 最初に戦った時の強さと勝負");
  addScriptLine("IFNUM : SELECT : 0");
  addScriptLine(">ゴーストフレア >よかろう、本気でゆくぞ！");
  addScriptLine("FLAG : 56 : 1");
  addScriptLine("ELSE");
  addScriptLine(">ゴーストフレア >ふむ、あの時の強さか。 >手加減してやろう。");
  addScriptLine(">ゴーストフレア >では、まいるぞ！");
  // The flag has to be written in this branch as well. If the player chose full strength last
  // time, 56 is still 1, and without this line the easier choice would bring the stronger opponent
  // again.
  addScriptLine("FLAG : 56 : 0");
  addScriptLine("ENDIF");
  // The placement comes after both branches, when 56 holds the strength just chosen. Moved above
  // the choice, it would go by the value of the previous match.
  addScriptLine("RESETNPC");
  addScriptLine("PLAYBGM : ラスボス戦");
  addScriptLine("FLAG : 53 : 1");
  addScriptLine("FLAG : 55 : 1");
  addScriptLine("-----------------------------");
  addScriptLine("*ED後ゴーストフレア戦勝利");
  addScriptLine("PLAYBGM : 停止");
  addScriptLine("PLAYSE : 勝利");
  addScriptLine("FADEOUT");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 魔道ゼリー : 左中サブB");
  addScriptLine("SETFACE : ゴーストフレア : 右中");
  // Nobody leaves the party after this win, so the companions are placed below as 隊列A and 隊列B, not
  // as map characters as in the first victory.
  addScriptLine("FLAG : 54 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("POS : 主人公 : slime_c");
  addScriptLine("DIR : 主人公 : D");
  addScriptLine("POS : 隊列A : eye_b");
  addScriptLine("DIR : 隊列A : R");
  addScriptLine("POS : 隊列B : slime_d");
  addScriptLine("DIR : 隊列B : D");
  addScriptLine("FADEIN");
  // The strength chosen before the fight is read once more to pick the fitting words, so 56 must
  // keep its value from the choice until here.
  addScriptLine("IFNUM : FLAG : 56 : 1");
  addScriptLine(">ゴーストフレア >まさか本気の我をたおすとは……。 >そなた、また強くなったな。");
  addScriptLine(">dovov >へへ、ぼくだって >毎日がんばってるからね。");
  addScriptLine(">dovov >でも今のは >さすがにきつかったよ。");
  addScriptLine(">ゴーストフレア >次こそは負けぬぞ。");
  addScriptLine("ELSE");
  addScriptLine(">ゴーストフレア >やはりそなたは強いな。");
  addScriptLine(">dovov >あの時と同じ強さなら >もう負けないさ。");
  addScriptLine(">dovov >次は本気のきみとも >勝負してみたいな。");
  addScriptLine(">ゴーストフレア >いつでも待っておるぞ。");
  addScriptLine("ENDIF");
  addScriptLine("FADEOUT");
  addScriptLine("DELFACE : ALL");
  addScriptLine("SYSTEM : 隊列位置初期化");
  addScriptLine("FADEIN");
  addScriptLine("-----------------------------");
  // The short talk shows the same four faces as the rematch but changes no flag, so it can be
  // repeated without moving the story on.
  addScriptLine("*ED後ゴーストフレア");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : 魔道ゼリー : 左中サブB");
  addScriptLine("SETFACE : ゴーストフレア : 右中");
  addScriptLine(">ゴーストフレア >次の手合わせを楽しみに待っておるぞ。");
}
