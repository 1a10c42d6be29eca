// The live room's and the challenges' save classes as the game declares them,
// and the saves of a later game built on the game's own fresh save: the mid
// game gets a team, a bought danmaku text and a boss countdown; the late game
// gets every streamer of the tables, a full office and every chapter played.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

public enum HeroSlot { slot1 = 0, slot2 = 1, slot3 = 2 }
public enum LevelState { Lock = 0, UnLock = 1, Finished = 2 }
public enum Camp { Player = 0, Boss = 1, None = 2 }

[Serializable]
public struct DanmaKuInfo { public int id; public string content; public List<Idiosyncrasy> type; }

[Serializable]
public class BattleSave : ISaveConfig {
  public Dictionary<HeroSlot, Hero> slotHeroDic; public Dictionary<HeroSlot, int> slotStateDic;
  public List<DanmaKuInfo> ownDanmakus; public Idiosyncrasy[] attributeDanmaku;
  public void Write() {} public void Read() {}
}

[Serializable]
public struct LevelInfo {
  public int id; public string[] desc; public int heroId; public Idiosyncrasy[] attribute; public int[,] reward;
  public string title; public int goal; public List<Camp> camps; public List<string> dialogue; public int hp; public int[] score;
}

[Serializable]
public class Level { public int id; public LevelInfo info; public LevelState state; public int chapter; }

[Serializable]
public class ChallengeSave : ISaveConfig {
  public Dictionary<int, int> bossLeftTimeDic; public Dictionary<int, Hero> bossStateDic;
  public Dictionary<int, List<Level>> levelList; public Level curMaxLevel;
  public void Write() {} public void Read() {}
}

public static class SaveBattle {
  public static T Record<T>(Save save) where T : class, ISaveConfig {
    return (T)save.saves.Find(r => r is T);
  }

  // What the serializer understood of these records: which team streamers
  // are the roster's own objects, and whether the furthest level is one of
  // the chapters' own.
  public static string Describe(Save save, ISaveConfig record) {
    var bag = Record<BagSave>(save);
    var battle = record as BattleSave;
    var challenge = record as ChallengeSave;
    if (battle != null) {
      int seated = 0, shared = 0;
      foreach (var hero in battle.slotHeroDic.Values) {
        if (hero == null) continue;
        seated++;
        Hero owned;
        if (bag != null && bag.heroDic.TryGetValue(hero.id, out owned) && object.ReferenceEquals(owned, hero)) shared++;
      }
      return string.Format("BattleSave: {0} in the team ({1} the roster's own), {2} bought texts, room [{3}]", seated, shared,
                           battle.ownDanmakus.Count, string.Join(",", battle.attributeDanmaku.Select(a => ((int)a).ToString()).ToArray()));
    }
    if (challenge != null) {
      bool listed = challenge.levelList.Values.Any(c => c.Any(l => object.ReferenceEquals(l, challenge.curMaxLevel)));
      return string.Format("ChallengeSave: {0} bosses waiting, {1} chapters, {2} levels, furthest {3} ({4})",
                           challenge.bossStateDic.Values.Count(h => h != null), challenge.levelList.Count,
                           challenge.levelList.Values.Sum(c => c.Count), challenge.curMaxLevel == null ? 0 : challenge.curMaxLevel.id,
                           listed ? "one of the chapters' levels" : "not in the chapters");
    }
    return null;
  }

  public static Skill MakeSkill(int heroId, int skillId, int buffId, int[] cd, int type) {
    var skill = new Skill { skillId = skillId, heroId = heroId, isReady = true };
    skill.SkillInfo = new SkillInfo { id = skillId, name = "技能" + skillId, des = "", cd = cd, type = (SkillType)type, buffId = buffId };
    skill.Level = 1;
    return skill;
  }

  // The same entries again, added one at a time: the counters the game's
  // own dictionaries carry, and the comparer the reading made.
  static Dictionary<K, V> Refill<K, V>(Dictionary<K, V> old, Func<K, V, V> value) {
    var d = new Dictionary<K, V>(old.Comparer);
    foreach (var pair in old) d.Add(pair.Key, value(pair.Key, pair.Value));
    return d;
  }

  // Every list the runtime makes empty shares one empty backing array; the
  // ones read from a file share another. The game writes one: the bosses'
  // empty codex lists are made again beside the new streamers' ones.
  static void ShareEmptyLists(ChallengeSave challenge) {
    foreach (var boss in challenge.bossStateDic.Values)
      if (boss != null && boss.activeArchives.Count == 0) boss.activeArchives = new List<Archive>();
  }

  // The mid game's live room and boss slots: one streamer in the first team
  // slot, a text of the player's, the second boss beaten 600 s before a
  // countdown's end, and the first level won.
  public static void MidGame(Save save, Hero seated) {
    var battle = Record<BattleSave>(save);
    var challenge = Record<ChallengeSave>(save);
    battle.slotHeroDic = Refill(battle.slotHeroDic, (slot, hero) => slot == HeroSlot.slot1 ? seated : hero);
    battle.slotStateDic = Refill(battle.slotStateDic, (slot, state) => slot == HeroSlot.slot1 ? 2 : state);
    var everything = new List<Idiosyncrasy>();
    foreach (Idiosyncrasy a in new[] { 4, 14, 1, 9, 2, 5, 10, 7, 3, 11, 12, 8, 13, 6 }.Select(i => (Idiosyncrasy)i)) everything.Add(a);
    battle.ownDanmakus.Add(new DanmaKuInfo { id = 0, content = "主播加油", type = everything });
    challenge.bossStateDic = Refill(challenge.bossStateDic, (slot, boss) => slot == 1 ? null : boss);
    challenge.bossLeftTimeDic = Refill(challenge.bossLeftTimeDic, (slot, left) => slot == 1 ? 600 : left);
    ShareEmptyLists(challenge);
    var chapter = challenge.levelList[1];
    chapter[0].state = LevelState.Finished;
    chapter[1].state = LevelState.UnLock;
    challenge.curMaxLevel = chapter[1];
  }

  static List<string[]> Rows(string tables, string name) {
    var lines = File.ReadAllLines(Path.Combine(tables, name + ".tsv"));
    var rows = new List<string[]>();
    for (int i = 1; i < lines.Length; i++) if (lines[i].Length > 0) rows.Add(lines[i].Split('\t'));
    return rows;
  }

  static int[] Ints(string cell) {
    return cell.Length == 0 ? new int[0] : cell.Split(';').Select(int.Parse).ToArray();
  }

  // A late game on the game's fresh save: every streamer of the tables, at
  // levels and ranks spread over their ranges, two in the team, every cell of
  // the fully grown office taken (the streamers, then furniture), every level
  // won but the last, which is open and the furthest.
  public static int LateGame(string fresh, string tables, string output) {
    var f = new BinaryFormatter();
    Save save;
    using (var s = File.OpenRead(fresh)) save = (Save)f.Deserialize(s);
    var bag = Record<BagSave>(save);
    var battle = Record<BattleSave>(save);
    var challenge = Record<ChallengeSave>(save);
    var tile = Record<TileSave>(save);
    var talents = Record<TalentSave>(save);
    var attributes = talents.talentExData.danmakuSpecial.relativeVale.Comparer;
    var rnd = new Random(20261223);
    ShareEmptyLists(challenge);

    var lives = Rows(tables, "HeroLiveConfig").ToDictionary(r => int.Parse(r[0]));
    var skills = Rows(tables, "SkillConfig").ToDictionary(r => int.Parse(r[0]));
    var heroes = new List<Hero>();
    int order = 0;
    foreach (var row in Rows(tables, "HeroConfig")) {
      int id = int.Parse(row[0]);
      var bases = new Dictionary<Idiosyncrasy, float>(attributes);
      var list = new List<Idiosyncrasy>();
      for (int c = 7; c <= 10; c++) {
        var pair = row[c].Split(':');
        bases.Add((Idiosyncrasy)int.Parse(pair[0]), float.Parse(pair[1]));
        list.Add((Idiosyncrasy)int.Parse(pair[0]));
      }
      var l = lives[id];
      var live = new HeroLiveInfo { id = id, reward = int.Parse(l[1]), intervalTime = int.Parse(l[2]), inital = int.Parse(l[3]),
                                    increment = int.Parse(l[4]), upInterval = int.Parse(l[5]) };
      int level = 1 + rnd.Next(100);
      var h = new Hero();
      h.activeArchives = new List<Archive>();
      h.info = new HeroInfo { id = id, name = "主播" + id, des = "", level = int.Parse(row[3]), attack = int.Parse(row[6]),
                              attributeDic = bases, attributeList = list, type = (PlatformType)int.Parse(row[5]),
                              skill = int.Parse(row[11]), url = "Hero/" + id, portrait = "Portrait/" + id };
      h.id = id;
      h.sex = 0;
      h.platform = "平台" + row[5];
      h.getOrder = order++;
      int steps = level / live.upInterval - (live.upInterval < 2 ? 1 : 0);
      h.liveInfo = live;
      h.liveReward = new int[] { live.reward, live.inital + live.increment * steps };
      h.FinalReward = new int[] { live.reward, h.liveReward[1] };
      h.reward = new int[,] { { 1, 500 }, { 4, 120 } };
      h.bossAttribute = new Idiosyncrasy[] { list[0], list[2] };
      h.charcterType = CharcterType.hero;
      var k = skills[h.info.skill];
      h.skill = MakeSkill(id, h.info.skill, int.Parse(k[4]), Ints(k[6]), int.Parse(k[3]));
      h.skill.Level = level >= 100 ? 10 : level / 10 + 1;
      if (id % 7 == 0 && h.skill.SkillInfo.type == (SkillType)1) { h.skill.isReady = false; h.skill._leftTime = 12.5f; }
      bag.heroDic.Add(id, h);
      var values = new Dictionary<Idiosyncrasy, float>(attributes);
      var limits = new Dictionary<Idiosyncrasy, float>(attributes);
      foreach (var a in list) { limits.Add(a, bases[a] * 3); values.Add(a, (float)Math.Floor(bases[a] * rnd.NextDouble())); }
      bag.attributeData.Add(id, new AttributeData { id = id, level = level, quality = 1 + rnd.Next(5), views = 0,
                                                    attack = h.info.attack * (1 + level / 10f), attribute = values, maxAttribute = limits });
      heroes.Add(h);
    }
    battle.slotHeroDic = Refill(battle.slotHeroDic, (slot, hero) => slot == HeroSlot.slot3 ? hero : heroes[(int)slot]);
    battle.slotStateDic = Refill(battle.slotStateDic, (slot, state) => slot == HeroSlot.slot3 ? state : 2);

    // Every cell of the floor once grown by every row the table sells.
    tile.expanTimes = 11;
    var furniture = Rows(tables, "ItemConfig").Where(r => r[5] == "2").ToList();
    int next = 0, used = 0;
    for (int y = 5; y >= -3 - tile.expanTimes; y--) {
      for (int x = -2; x <= 2; x++) {
        var cell = new TileInfo { posArray = new int[] { x, y, 0 } };
        if (next < heroes.Count) {
          var h = heroes[next++];
          h.isLiving = true;
          cell.Id = h.id; cell.type = TileType.hero; cell.hero = h;
        } else {
          var r = furniture[used++ % furniture.Count];
          int id = int.Parse(r[0]);
          Item item;
          if (!bag.itemDic.TryGetValue(id, out item)) {
            item = new Item { id = id, price = int.Parse(r[3]), gotOrder = used, nums = 0, useNums = 0 };
            item.info = new ItemInfo { id = id, name = "家具" + id, price = item.price, des = "", url = "Item/" + id,
                                       quality = int.Parse(r[6]), isInBag = int.Parse(r[7]), buffId = int.Parse(r[4]),
                                       skillDes = "", type = (ItemType)2 };
            item.buffInfo = new ItemBuffInfo { id = item.info.buffId, idiosyncrasy = new Idiosyncrasy[0] };
            bag.itemDic.Add(id, item);
          }
          if (!bag.itemOnUse.ContainsKey(id)) bag.itemOnUse.Add(id, item);
          item.nums++;
          item.useNums++;
          cell.Id = id; cell.type = TileType.item; cell.item = item;
        }
        tile.tileList.Add(cell);
      }
    }
    bag.currencyDic[1].nums = 98765432101L;
    bag.currencyDic[2].nums = 54321;
    bag.currencyDic[3].nums = 4321;
    bag.currencyDic[4].nums = 765432;

    Level last = null;
    foreach (var chapter in challenge.levelList.Values)
      foreach (var level in chapter) { level.state = LevelState.Finished; last = level; }
    last.state = LevelState.UnLock;
    challenge.curMaxLevel = last;
    using (var s = File.Create(output)) f.Serialize(s, save);
    Console.WriteLine("late game: {0} streamers, {1} office cells, {2} levels", bag.heroDic.Count, tile.tileList.Count,
                      challenge.levelList.Values.Sum(c => c.Count));
    return 0;
  }
}
