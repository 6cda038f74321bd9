// The cave's event scripts: the entrance where the first wild monster shows up, the winding
// middle levels, the warp back to the entrance, and ストップ's room with its rematches after
// the ending. One line per call, in the order the runner reads them.
#include "content/scripts.h"

#include "events/events.h"

void buildScriptCave1_1()
{
  addExits({
      {"外へ移動", FieldS, "start_in", 'R'},
      {"西へ移動", Cave1_2, "start_e", 'L'},
  });
  addScriptLine("-------------------");
  addWarp(Cave3_1, "start_warp", 'L');
  addScriptLine("-------------------");
  addScriptLine("*洞窟初進入");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >うわあ、ひんやりして気持ちいい！");
  addScriptLine(">dovov >外の暑さがうそみたいだ。 >少し奥まで入ってみよう。");
  addScriptLine("MOVE : 主人公 : op_1 : 0.12");
  addScriptLine("MOVEWAIT");
  addScriptLine("SETFACE : スライム : 右外");
  addScriptLine("MOVEFACE : スライム : 右中");
  addScriptLine(">dovov >あっ、あれはスライムだ。 >この洞窟にすみついている >野生の魔物みたいだな。");
  addScriptLine(">dovov >こっちに気づいたみたいだぞ。 >話が通じる相手じゃ >なさそうだな。");
  addScriptLine(">dovov >でも、ここで引き返すのは >もったいない。せっかく >涼しい場所を見つけたんだ。");
  addScriptLine(">dovov >よし、魔物をたおしながら >奥へ進んでいこう！");
  addScriptLine("FLAG : 10 : 1");
}

void buildScriptCave1_2()
{
  addExits({
      {"東へ移動", Cave1_1, "start_w", 'R'},
      {"下へ移動", Cave2_1, "start_up", 'D'},
  });
}

void buildScriptCave2_1()
{
  addExits({
      {"上へ移動", Cave1_2, "start_down", 'U'},
      {"西へ移動", Cave2_2, "start_e", 'L'},
  });
}

void buildScriptCave2_2()
{
  addExits({
      {"東へ移動", Cave2_1, "start_w", 'R'},
      {"西へ移動", Cave2_3, "start_s", 'L'},
      {"北へ移動", Cave2_4, "start_s", 'U'},
  });
}

void buildScriptCave2_3()
{
  addExits({
      {"南東へ移動", Cave2_2, "start_w", 'R'},
      {"北東へ移動", Cave2_4, "start_w", 'R'},
  });
}

void buildScriptCave2_4()
{
  addExits({
      {"南へ移動", Cave2_2, "start_n", 'D'},
      {"西へ移動", Cave2_3, "start_n", 'L'},
      {"東へ移動", Cave2_5, "start_w", 'R'},
  });
}

void buildScriptCave2_5()
{
  addExits({
      {"西へ移動", Cave2_4, "start_e", 'L'},
      {"下へ移動", Cave3_1, "start_up", 'D'},
  });
}

void buildScriptCave3_1()
{
  addExits({
      {"上へ移動", Cave2_5, "start_down", 'U'},
      {"西へ移動", Cave3_2, "start_e", 'L'},
  });
  addScriptLine("-------------------");
  // Flag 28 lights the warp's far end at the entrance, so the way back is open once it is seen.
  addScriptLine("*ワープ説明");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >なんだろう、このうずは。 >中に何か見えるぞ。");
  addScriptLine(">dovov >これは……洞窟の入口だ。 >うずの中に映っている。");
  addScriptLine(">dovov >ここに飛びこめば、入口まで >一気に戻れそうだな。");
  addScriptLine("FLAG : 1 : 1");
  addScriptLine("FLAG : 28 : 1");
  addScriptLine("RESETNPC");
  addScriptLine("-------------------");
  addWarp(Cave1_1, "start_warp", 'R');
  addScriptLine("-------------------");
  addScriptLine("*回復ポイント");
  addScriptLine("PLAYSE : 回復B");
  addScriptLine("CHARA : 仲間全員 : フラッシュ");
  addScriptLine("SYSTEM : 全回復");
}

void buildScriptCave3_2()
{
  addExit("東へ移動", Cave3_1, "start_w", 'R');
  addScriptLine("-----------------------------");
  // The boss already stands in the room; the fight starts as soon as this scene ends. Flag 28
  // is set here too, so a hero who skipped the warp still finds the way back lit.
  addScriptLine("*ストップ戦前");
  addScriptLine("SETFACE : ストップ : 右中");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >奥に何かいるぞ……。");
  addScriptLine(">ストップ >ここから先へは、行かせない。");
  addScriptLine(">dovov >な、なんだ、きみは？");
  addScriptLine("EDITFACE : ストップ : 大");
  addScriptLine("PLAYSE : 魔法");
  addScriptLine("EFFECT : 時間停止 : dovov");
  addScriptLine("WAIT : 3 : 0");
  addScriptLine("EDITFACE : ストップ : 小");
  addScriptLine(">dovov >か、体が動かない……！ >まるで時間が止まったみたいだ。");
  addScriptLine(">dovov >でも、負けるもんか。 >なんとか動いてみせる……！");
  addScriptLine("MOTION : dovov : 1");
  addScriptLine(">dovov >よし、動けるぞ！ >さあ、かかってこい！");
  addScriptLine("PLAYBGM : ボス戦");
  addScriptLine("FLAG : 2 : 1");
  addScriptLine("FLAG : 28 : 1");
  addScriptLine("-----------------------------");
  addScriptLine("*ストップ戦勝利");
  addScriptLine("PLAYBGM : 停止");
  addScriptLine("PLAYSE : 勝利");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine(">dovov >やった、勝ったぞ！");
  addScriptLine(">dovov >あれ、体の奥から >冷たい力がわいてくる……。");
  addScriptLine("PLAYSE : 冷気");
  addScriptLine("EFFECT : 冷気バリア : dovov");
  addScriptLine(">システム >冷気バリアをおぼえました！ >特殊能力ボタンで張れます。");
  addScriptLine(">システム >バリアは近づく敵をこおらせ、 >水の上に氷の道を作ります。 >張っている間は魔力が減ります。");
  addScriptLine(">dovov >これが冷気のバリアか……！");
  addScriptLine("EFFECT : 消去");
  addScriptLine("SYSTEM : 冷気バリア習得");
  addScriptLine("FLAG : 3 : 1");
  addScriptLine("-----------------------------");
  // The first rematch after the ending: the party waits while the hero fights alone.
  addScriptLine("*ED後ストップ戦前");
  addScriptLine("SETFACE : ストップ : 右中");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine(">dovov >また勝負しに来たよ。 >あの時より強くなったんだ。");
  addScriptLine(">エンゼルアイ >わたしも手伝うわ！");
  addScriptLine(">dovov >ありがとう。でも、これは >ぼくひとりでやりたいんだ。 >下がって見ていてくれる？");
  addScriptLine(">エンゼルアイ >わかったわ。 >気をつけてね、がんばって！");
  addScriptLine("PLAYBGM : ボス戦");
  addScriptLine("SYSTEM : 隊列一時停止");
  addScriptLine("FLAG : 45 : 1");
  addScriptLine("FLAG : 47 : 1");
  addScriptLine("-----------------------------");
  // Coming back in before the rematch is won: the boss stands there again, so the party must
  // hold back again too.
  addScriptLine("*ED後ストップ戦継続");
  addScriptLine("SYSTEM : 隊列一時停止");
  addScriptLine("-----------------------------");
  addScriptLine("*ED後ストップ戦勝利");
  addScriptLine("PLAYBGM : 停止");
  addScriptLine("PLAYSE : 勝利");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 右中");
  addScriptLine(">dovov >やった、勝ったぞ！ >ひとりでも勝てるくらい >強くなったんだな。");
  addScriptLine(">エンゼルアイ >すごいわ、おめでとう！ >見ていてはらはらしたけど、 >とってもかっこよかったわ。");
  addScriptLine(">dovov >へへ、ありがとう。 >それじゃあ、行こうか。");
  addScriptLine("FLAG : 46 : 1");
  addScriptLine("FADEOUT");
  addScriptLine("SYSTEM : 隊列位置初期化");
  addScriptLine("SYSTEM : 隊列一時停止解除");
  addScriptLine("DELFACE : ALL");
  addScriptLine("FADEIN");
  addScriptLine("-----------------------------");
  addScriptLine("*ED後ストップ戦前2");
  addScriptLine("SETFACE : ストップ : 右中");
  addScriptLine("SETFACE : dovov : 左中");
  addScriptLine("SETFACE : エンゼルアイ : 左中サブ");
  addScriptLine(">dovov >また来たよ。 >今日も勝負してもらうぞ！");
  addScriptLine(">dovov >エンゼルアイ、今回も >下がって見ていてくれるかい？");
  addScriptLine(">エンゼルアイ >ええ、まかせたわ。 >ケガをしたら治してあげるね。");
  addScriptLine("PLAYBGM : ボス戦");
  addScriptLine("SYSTEM : 隊列一時停止");
  addScriptLine("FLAG : 45 : 1");
}
