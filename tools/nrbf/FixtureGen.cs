// Writes the serializer fixtures the codec tests read: small files that each
// show one shape the save uses, and one large file for the benchmark. Also
// times the serializer on a file ("bench FILE ROUNDS") so the codec's speed
// can be compared with it in the same run.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

public enum Kind { None = 0, Fire = 1, Water = 2, Deep = -7, Wide = 100000 }
public enum Slot { One, Two, Three, Four }

[Serializable]
public struct Cell {
  public int x;
  public float y;
  public string label;
}

[Serializable]
public class Row {
  public int id;
  public string name;
  public int[] cost;
  public Kind kind;
}

[Serializable]
public class Base {
  public Kind baseKind;
  public int state;
  [NonSerialized] public int cache;
}

[Serializable]
public class Unit : Base {
  public int id;
  public Row info;
  public Cell cell;
  public string title;
  public int[,] reward;
  public Kind[] kinds;
  public bool alive;
  public long big;
  public List<Unit> friends;
}

[Serializable]
public class Primitives {
  public bool t = true, f = false;
  public byte u8 = 250;
  public sbyte s8 = -100;
  public short s16 = -30000;
  public ushort u16 = 65000;
  public int s32 = -2000000000;
  public uint u32 = 4000000000;
  public long s64 = -9000000000000000000;
  public ulong u64 = 18000000000000000000;
  public float f32 = -1.5f;
  public double f64 = 3.25e100;
  public char ch = '中';
  public char ach = 'A';
  public decimal money = -12345.678m;
  public DateTime when = new DateTime(2024, 2, 29, 13, 45, 10, DateTimeKind.Utc);
  public TimeSpan span = TimeSpan.FromSeconds(-90.5);
  public string chinese = "主播经纪公司 · 直播间";
  public string empty = "";
  public string none = null;
  public object boxedInt = 42;
  public object boxedLong = -5L;
  public object boxedString = "盒子";
  public object boxedNull = null;
}

[Serializable]
public class Arrays {
  public int[] ints = { 1, -2, 3, int.MinValue, int.MaxValue };
  public int[] emptyInts = new int[0];
  public bool[] bools = { true, false, true };
  public string[] strings;
  public int[,] grid = { { 1, 2, 3 }, { -4, -5, -6 } };
  public float[,] fgrid = { { 0.5f, -0.25f }, { 1e9f, 0f }, { 3f, 4f } };
  public int[,] emptyGrid = new int[0, 3];
  public int[][] jagged = { new int[] { 1 }, null, new int[] { 2, 3 } };
  public object[] objects;
  public Cell[] cells = { new Cell { x = 1, y = 2f, label = "a" }, new Cell { x = -1, y = 0f, label = null } };
  public Kind[] kinds = { Kind.Fire, Kind.Deep, Kind.Wide };
  public Row[] rows;
  public long[] longs = { long.MinValue, 0, long.MaxValue };
  public double[] doubles = { -0.0, 1.0 / 3.0 };
  public byte[] bytes = { 0, 255, 7 };
}

[Serializable]
public class Lists {
  public List<Row> rows = new List<Row>();
  public List<Cell> cells = new List<Cell>();
  public List<Kind> kinds = new List<Kind>();
  public List<string> strings = new List<string>();
  public List<int[]> intArrays = new List<int[]>();
  public List<Unit> empty = new List<Unit>();
  public List<int> ints = new List<int>();
}

[Serializable]
public class Dicts {
  public Dictionary<int, Row> never = new Dictionary<int, Row>();
  public Dictionary<int, Row> filled = new Dictionary<int, Row>();
  public Dictionary<int, Row> cleared = new Dictionary<int, Row>();
  public Dictionary<Kind, float> byKind = new Dictionary<Kind, float>();
  public Dictionary<Kind, float> byKindNever = new Dictionary<Kind, float>();
  public Dictionary<Kind, float> byKindCleared = new Dictionary<Kind, float>();
  public Dictionary<Kind, float[,]> grids = new Dictionary<Kind, float[,]>();
  public Dictionary<Slot, Unit> slots = new Dictionary<Slot, Unit>();
  public Dictionary<int, List<Row>> chapters = new Dictionary<int, List<Row>>();
}

// A table row held by value, the way the save holds its info rows: a struct
// that itself holds strings, collections and arrays.
[Serializable]
public struct Info {
  public int id;
  public string name;
  public Dictionary<Kind, float> attrs;
  public List<Kind> list;
  public int[] cost;
  public int[,] reward;
}

// A tangle of everything at once, filled from a seeded random source, to try
// the serializer's id numbering and ordering on shapes nobody wrote by hand.
[Serializable]
public class Node {
  public int id;
  public Node next;
  public Node other;
  public string label;
  public Cell cell;
  public object any;
  public Row row;
  public Cell[] cells;
  public Dictionary<int, Node> kids;
  public Dictionary<Kind, string> names;
  public List<string> words;
  public Kind kind;
  public object[] bag;
  public Info info;
}

public interface IRecord { void Touch(); }

[Serializable]
public class RecordA : IRecord {
  public Dictionary<int, Unit> units = new Dictionary<int, Unit>();
  public List<Unit> working = new List<Unit>();
  public int count;
  public void Touch() {}
}

[Serializable]
public class RecordB : IRecord {
  public Dictionary<Slot, Unit> slots = new Dictionary<Slot, Unit>();
  public Unit boss;
  public Cell[] cells;
  public bool flag;
  public void Touch() {}
}

[Serializable]
public class Root {
  public List<IRecord> saves = new List<IRecord>();
}

// The save file's own root and a small record of the shape every record has:
// what the game writes with no records registered, and with one.
public interface ISaveConfig { void Write(); void Read(); }

[Serializable]
public class Save {
  public List<ISaveConfig> saves = new List<ISaveConfig>();
}

[Serializable]
public class FakeSave : ISaveConfig {
  public long counter;
  public string name;
  public List<int> values = new List<int>();
  public void Write() {}
  public void Read() {}
}

// The game's own save classes, as the game declares them (members in
// declared order, base class last), for the saves the records write.
public enum Idiosyncrasy { none = 0, eatOnline, funny, music, dance, game, virtualIdol, movie, quadratic, educate,
  live, outdoor, pet, shopping, earthy }
public enum CharcterType { none = 0, hero = 1, monster = 2 }
public enum SexType { boy = 1, girl = 2 }
public enum PlatformType { None = 0, douniao, maoya, lizhan, FZF, youtube, moseTv, xukong, shezhu }
public enum ItemType { none = 0 }
public enum ItemBuffType { none = 0, AddReward = 1, AddAttribute = 2 }
public enum ValueType { none = 0, Absolute = 1, Relative = 2 }
public enum SkillType { none = 0 }
public enum TileType { none = 0, hero = 1, item = 2 }
public enum TaskType { none = 0 }
public enum TaskState { UnAccept = 0, Accept = 1, Finished = 2, Deny = 3 }
public enum MonsterQuality { none = 0 }
public enum BattleType { none = 0 }

[Serializable]
public struct ItemInfo {
  public int id; public string name; public int price; public string des; public string url; public int quality;
  public int isInBag; public int buffId; public string skillDes; public ItemType type;
}

[Serializable]
public struct ItemBuffInfo {
  public int id; public ItemBuffType buffType; public int reward; public Idiosyncrasy[] idiosyncrasy;
  public ValueType ValueType; public int intValue; public float floatValue;
}

[Serializable]
public class Item {
  public ItemInfo info; public ItemBuffInfo buffInfo; public int id; public int price; public int gotOrder;
  public long nums; public int useNums;
}

[Serializable]
public struct HeroInfo {
  public int id; public string name; public string des; public int level; public int attack;
  public Dictionary<Idiosyncrasy, float> attributeDic; public List<Idiosyncrasy> attributeList;
  public PlatformType type; public int skill; public string url; public string portrait;
}

[Serializable]
public struct HeroLiveInfo { public int id; public int reward; public int intervalTime; public int inital; public int increment; public int upInterval; }

[Serializable]
public struct SkillInfo { public int id; public string name; public string des; public int[] cd; public SkillType type; public int buffId; }

[Serializable]
public class Skill {
  public int skillId; public int heroId; public SkillInfo SkillInfo;
  public int Level { get; set; }
  public float _leftTime; public bool isReady;
}

public class HeroAttribute {}
public class MonsterAttribute {}
public class HeroBuff {}

[Serializable]
public class Character {
  public CharcterType charcterType;
  [NonSerialized] public HeroAttribute heroAttribute;
  [NonSerialized] public MonsterAttribute monsterAttribute;
  [NonSerialized] public HeroBuff heroBuff;
  public Skill skill;
  public int state;
}

[Serializable]
public class Hero : Character {
  public int id; public HeroInfo info; public HeroLiveInfo liveInfo; public SexType sex; public string platform;
  public int getOrder; public int[,] reward; public Idiosyncrasy[] bossAttribute; public bool isLiving;
  public int[] liveReward; public int[] FinalReward; public int liveTime; public List<Archive> activeArchives;
}

[Serializable]
public struct AttributeData {
  public int id; public int level; public int quality; public int views; public float attack;
  public Dictionary<Idiosyncrasy, float> attribute; public Dictionary<Idiosyncrasy, float> maxAttribute;
}

[Serializable]
public struct TalentInfo { public int id; public string name; public string desc; public string effectDes; public int maxLevel; public int[] cost; public int[] skill; }

[Serializable]
public class Talent { public TalentInfo info; public int level; public bool isUnLock; }

[Serializable]
public struct DanmakuSpecialization { public Dictionary<Idiosyncrasy, float[,]> relativeVale; }

[Serializable]
public class TalentExData {
  public List<Talent> attackLiveEx, attackBossEx, damageLiveEx, damageBossEx, natureReward, natureoffReward,
    liveReward, bossReward, battleHeroCount, bossBattleCount, danmakuCount;
  public float proAttack;
  public DanmakuSpecialization danmakuSpecial;
}

[Serializable]
public class BagSave : ISaveConfig {
  public Dictionary<int, Item> currencyDic; public Dictionary<int, Item> itemDic; public Dictionary<int, Hero> heroDic;
  public Dictionary<int, AttributeData> attributeData; public Dictionary<int, Item> itemOnUse;
  public List<Hero> heroWorkingList; public int itemExpan;
  public void Write() {} public void Read() {}
}

[Serializable]
public class ShopSave : ISaveConfig {
  public List<ItemInfo> goodsList; public int certainlyGet; public bool isFirst; public bool[] goodsState;
  public void Write() {} public void Read() {}
}

[Serializable]
public class TalentSave : ISaveConfig {
  public TalentExData talentExData; public Dictionary<int, Talent> talentDic; public bool isAdReady; public bool isBoxReady; public int level;
  public void Write() {} public void Read() {}
}

[Serializable]
public class TileInfo { public int[] posArray; public int Id; public TileType type; public Hero hero; public Item item; }

[Serializable]
public class TileSave : ISaveConfig {
  public List<TileInfo> tileList; public int[] curDecorate; public int expanTimes;
  public void Write() {} public void Read() {}
}

[Serializable]
public struct TaskInfo {
  public int id; public string name; public TaskType taskType; public int goal; public int[] goalGrow;
  public MonsterQuality quality; public int itemId; public int levelLimit; public BattleType battleType;
  public int[,] reward; public List<int[]> extra; public string desc; public string talk;
}

[Serializable]
public class Task {
  public int id; public TaskInfo info; public TaskState state; public int[,] reward; public int grade;
  public string headPath; public int heroId; public int schedule; public int taskTime;
}

[Serializable]
public class TaskSave : ISaveConfig {
  public Task[] tasks;
  public void Write() {} public void Read() {}
}

[Serializable]
public class TimeSave : ISaveConfig {
  public int shopTime; public int danmakuTime; public int boxTime; public int adTime; public int rewardAdTime;
  public void Write() {} public void Read() {}
}

public static class FixtureGen {
  static void Write(string dir, string name, object graph) {
    var f = new BinaryFormatter();
    using (var s = File.Create(Path.Combine(dir, name))) f.Serialize(s, graph);
  }

  static Row MakeRow(int id, string name) {
    return new Row { id = id, name = name, cost = new int[] { id, -id, id * 1000 }, kind = (Kind)(id % 3) };
  }

  static Unit MakeUnit(int id, Row info) {
    var u = new Unit();
    u.id = id;
    u.info = info;
    u.cell = new Cell { x = id, y = id * 0.5f, label = "格" + id };
    u.title = "主播" + id;
    u.reward = new int[,] { { 1, id }, { 2, -id } };
    u.kinds = new Kind[] { Kind.Fire, (Kind)(id % 5) };
    u.alive = (id & 1) == 0;
    u.big = (long)id * 10000000000L;
    u.baseKind = Kind.Water;
    u.state = -id;
    u.cache = 99;
    return u;
  }

  static Root MakeSave(int units, int rowsPerUnit) {
    var root = new Root();
    var a = new RecordA();
    var b = new RecordB();
    var shared = MakeRow(7, "共享的行");
    for (int i = 1; i <= units; i++) {
      var u = MakeUnit(i, (i % 10 == 0) ? shared : MakeRow(i, "行" + i));
      u.friends = new List<Unit>();
      a.units[i] = u;
      if (i > 1) u.friends.Add(a.units[i - 1]);
      for (int r = 0; r < rowsPerUnit; r++) u.kinds = new Kind[] { Kind.Fire, Kind.Deep, (Kind)r };
    }
    a.count = units;
    b.slots[Slot.One] = a.units[1];
    b.slots[Slot.Two] = null;
    b.slots[Slot.Three] = units >= 3 ? a.units[3] : null;
    b.boss = a.units[1];
    b.cells = new Cell[] { new Cell { x = 3, y = 1.25f, label = "首" } };
    b.flag = true;
    root.saves.Add(a);
    root.saves.Add(b);
    return root;
  }

  static Node[] MakeTangle(int seed, int count) {
    var rnd = new Random(seed);
    var strings = new string[40];
    for (int i = 0; i < strings.Length; i++) strings[i] = (i % 3 == 0) ? "词" + i : "w" + i;
    var rows = new Row[20];
    for (int i = 0; i < rows.Length; i++) rows[i] = MakeRow(i, strings[rnd.Next(strings.Length)]);
    var nodes = new Node[count];
    for (int i = 0; i < count; i++) nodes[i] = new Node { id = i - count / 2 };
    Func<string> someString = () => rnd.Next(4) == 0 ? null : strings[rnd.Next(strings.Length)];
    Func<Node> someNode = () => rnd.Next(3) == 0 ? null : nodes[rnd.Next(count)];
    foreach (var n in nodes) {
      n.next = someNode();
      n.other = someNode();
      n.label = someString();
      n.cell = new Cell { x = rnd.Next(-5, 5), y = (float)rnd.NextDouble(), label = someString() };
      switch (rnd.Next(8)) {
        case 0: n.any = rnd.Next(); break;
        case 1: n.any = someString(); break;
        case 2: n.any = someNode(); break;
        case 3: n.any = (Kind)rnd.Next(3); break;
        case 4: n.any = new Cell { x = 1, label = someString() }; break;
        case 5: n.any = new int[] { rnd.Next(), -1 }; break;
        case 6: n.any = (long)rnd.Next() * -1000L; break;
        default: n.any = null; break;
      }
      n.row = rnd.Next(2) == 0 ? rows[rnd.Next(rows.Length)] : null;
      if (rnd.Next(3) == 0) {
        n.cells = new Cell[rnd.Next(4)];
        for (int k = 0; k < n.cells.Length; k++) n.cells[k] = new Cell { x = k, label = someString() };
      }
      if (rnd.Next(3) == 0) {
        n.kids = new Dictionary<int, Node>();
        int kids = rnd.Next(4);
        for (int k = 0; k < kids; k++) n.kids[rnd.Next(100)] = someNode();
        if (rnd.Next(4) == 0) n.kids.Clear();
      }
      if (rnd.Next(3) == 0) {
        n.names = new Dictionary<Kind, string>();
        if (rnd.Next(2) == 0) n.names[Kind.Fire] = someString();
      }
      if (rnd.Next(3) == 0) {
        n.words = new List<string>();
        int words = rnd.Next(5);
        for (int k = 0; k < words; k++) n.words.Add(someString());
      }
      n.kind = (Kind)rnd.Next(-1, 3);
      if (rnd.Next(2) == 0) {
        n.info = new Info { id = rnd.Next(), name = someString(), cost = rnd.Next(2) == 0 ? null : new int[] { 1, 2 } };
        if (rnd.Next(2) == 0) { n.info.attrs = new Dictionary<Kind, float>(); n.info.attrs[Kind.Water] = 0.5f; }
        if (rnd.Next(2) == 0) n.info.list = new List<Kind> { Kind.Deep };
        if (rnd.Next(2) == 0) n.info.reward = new int[,] { { 1, 2 }, { 3, rnd.Next() } };
      }
      if (rnd.Next(4) == 0) {
        n.bag = new object[rnd.Next(1, 300)];
        for (int k = 0; k < n.bag.Length; k++)
          if (rnd.Next(5) == 0) n.bag[k] = rnd.Next(2) == 0 ? (object)someNode() : (object)someString();
      }
    }
    return nodes;
  }

  static void Generate(string dir) {
    Directory.CreateDirectory(dir);
    Write(dir, "primitives.bin", new Primitives());

    var arr = new Arrays();
    var s = "重复";
    arr.strings = new string[] { "a", null, s, s, "", "直播" };
    arr.objects = new object[] { 1, "x", null, null, null, 2.5, MakeRow(1, "r"), Kind.Fire, new int[] { 9 } };
    arr.rows = new Row[300];
    arr.rows[0] = MakeRow(2, "first");
    arr.rows[299] = arr.rows[0];
    Write(dir, "arrays.bin", arr);

    var nulls = new object[] { new string[3], new string[255], new string[256], new string[257],
                               new Row[1000], new object[] { null, "a", null } };
    Write(dir, "nulls.bin", nulls);

    var l = new Lists();
    for (int i = 0; i < 3; i++) l.rows.Add(MakeRow(i, "名" + i));
    l.rows.Add(l.rows[0]);
    l.rows.Add(null);
    l.cells.Add(new Cell { x = 5, y = -5f, label = "c" });
    l.kinds.Add(Kind.Deep); l.kinds.Add(Kind.Wide);
    l.strings.Add("一"); l.strings.Add(null); l.strings.Add("二");
    l.intArrays.Add(new int[] { 1, 2 }); l.intArrays.Add(new int[0]);
    for (int i = 0; i < 5; i++) l.ints.Add(-i);
    Write(dir, "lists.bin", l);

    var d = new Dicts();
    for (int i = 0; i < 4; i++) { d.filled[i * 10] = MakeRow(i, "d" + i); d.cleared[i] = MakeRow(i, "c"); }
    d.filled[-1] = null;
    d.cleared.Clear();
    d.byKind[Kind.Fire] = 1.5f; d.byKind[Kind.Deep] = -2f;
    d.byKindCleared[Kind.Water] = 3f; d.byKindCleared.Clear();
    d.grids[Kind.Water] = new float[,] { { 1f, 2f }, { 3f, 4f } };
    d.slots[Slot.One] = MakeUnit(1, MakeRow(1, "x"));
    d.slots[Slot.Four] = null;
    d.chapters[1] = new List<Row> { MakeRow(11, "章") };
    Write(dir, "dicts.bin", d);

    // One unit reachable from four places, and a cycle between two units.
    var hero = MakeUnit(5, MakeRow(5, "英雄"));
    var other = MakeUnit(6, hero.info);
    hero.friends = new List<Unit> { other };
    other.friends = new List<Unit> { hero, hero };
    var holder = new object[] { hero, other, hero, new Unit[] { hero, null } };
    Write(dir, "shared.bin", holder);

    Write(dir, "unit.bin", MakeUnit(1, MakeRow(1, "单")));
    Write(dir, "string.bin", "只有一个字符串");
    Write(dir, "save-small.bin", MakeSave(4, 1));
    Write(dir, "large.bin", MakeSave(4000, 3));
    Write(dir, "tangle.bin", MakeTangle(20261223, 400));

    Write(dir, "save-empty.bin", new Save());
    var withRecord = new Save();
    var fake = new FakeSave { counter = 41, name = "直播间" };
    fake.values.Add(3); fake.values.Add(-1); fake.values.Add(7);
    withRecord.saves.Add(fake);
    Write(dir, "save-fake.bin", withRecord);
  }

  // Rates from processor time (all of mono's threads, so its collector
  // counts) and from the wall clock.
  static void Bench(string file, int rounds) {
    var bytes = File.ReadAllBytes(file);
    var f = new BinaryFormatter();
    object graph = f.Deserialize(new MemoryStream(bytes));
    var proc = Process.GetCurrentProcess();
    var sw = Stopwatch.StartNew();
    var cpu0 = proc.TotalProcessorTime;
    for (int i = 0; i < rounds; i++) graph = f.Deserialize(new MemoryStream(bytes));
    proc.Refresh();
    double decCpu = (proc.TotalProcessorTime - cpu0).TotalSeconds / rounds;
    double decWall = sw.Elapsed.TotalSeconds / rounds;
    var ms = new MemoryStream();
    f.Serialize(ms, graph);
    sw.Restart();
    cpu0 = proc.TotalProcessorTime;
    for (int i = 0; i < rounds; i++) { ms = new MemoryStream(bytes.Length); f.Serialize(ms, graph); }
    proc.Refresh();
    double encCpu = (proc.TotalProcessorTime - cpu0).TotalSeconds / rounds;
    double encWall = sw.Elapsed.TotalSeconds / rounds;
    double mb = bytes.Length / 1e6;
    Console.WriteLine("mono cpu decode {0:F2} MB/s encode {1:F2} MB/s; wall decode {2:F2} MB/s encode {3:F2} MB/s ({4} bytes, {5} rounds)",
                      mb / decCpu, mb / encCpu, mb / decWall, mb / encWall, bytes.Length, rounds);
  }

  // Reads a save with the serializer into the classes above and writes it
  // again; prints what it holds, so a reader sees the graph it understood.
  static int Resave(string input, string output) {
    var f = new BinaryFormatter();
    object graph;
    using (var s = File.OpenRead(input)) graph = f.Deserialize(s);
    var save = graph as Save;
    if (save == null) { Console.Error.WriteLine("{0}: the root is not a Save", input); return 1; }
    foreach (var record in save.saves) {
      var bag = record as BagSave;
      var talents = record as TalentSave;
      if (bag != null) {
        int shared = 0;
        foreach (var pair in bag.itemOnUse) if (bag.itemDic.ContainsKey(pair.Key) && object.ReferenceEquals(bag.itemDic[pair.Key], pair.Value)) shared++;
        Console.WriteLine("BagSave: {0} currencies, {1} items ({2} shared with in-use), {3} streamers, {4} snapshots",
                          bag.currencyDic.Count, bag.itemDic.Count, shared, bag.heroDic.Count, bag.attributeData.Count);
      } else if (talents != null) {
        int shared = 0;
        foreach (var t in talents.talentExData.attackLiveEx) if (object.ReferenceEquals(talents.talentDic[t.info.id], t)) shared++;
        Console.WriteLine("TalentSave: {0} talents, leader level {1}, {2} live-attack talents shared", talents.talentDic.Count, talents.level, shared);
      } else {
        Console.WriteLine(SaveGoals.Describe(record) ?? SaveBattle.Describe(save, record) ?? record.GetType().Name);
      }
    }
    using (var s = File.Create(output)) f.Serialize(s, graph);
    return 0;
  }

  // The comparer of the dictionaries read back from the fresh save. A game
  // has one comparer per key type; a dictionary made here with the default
  // one would add a second object beside the one the reading made.
  static IEqualityComparer<Idiosyncrasy> attributeComparer;

  static Dictionary<Idiosyncrasy, float> Values(params float[] pairs) {
    var d = new Dictionary<Idiosyncrasy, float>(attributeComparer);
    for (int i = 0; i < pairs.Length; i += 2) d.Add((Idiosyncrasy)(int)pairs[i], pairs[i + 1]);
    return d;
  }

  // A streamer as the game makes it, with its table rows copied in.
  static Hero MakeHero(int id, string name, int level, int attack, PlatformType type, int skill,
                       HeroLiveInfo live, Dictionary<Idiosyncrasy, float> bases, int getOrder) {
    var h = new Hero();
    h.activeArchives = new List<Archive>();
    h.info = new HeroInfo { id = id, name = name, des = name + "的简介", level = 1, attack = attack,
                            attributeDic = bases, attributeList = new List<Idiosyncrasy>(), type = type, skill = skill,
                            url = "Hero/" + id, portrait = "Portrait/" + id };
    foreach (var a in bases.Keys) h.info.attributeList.Add(a);
    h.id = id;
    h.platform = "平台" + (int)type;
    h.liveInfo = live;
    int steps = level / live.upInterval - (live.upInterval < 2 ? 1 : 0);
    h.liveReward = new int[] { live.reward, live.inital + live.increment * steps };
    h.FinalReward = new int[] { live.reward, h.liveReward[1] };
    h.charcterType = CharcterType.hero;
    h.bossAttribute = new Idiosyncrasy[] { h.info.attributeList[1], h.info.attributeList[3] };
    h.reward = new int[,] { { 2, 10 }, { 3, 5 } };
    h.getOrder = getOrder;
    h.liveTime = 3;
    h.skill = SaveBattle.MakeSkill(id, skill, 6000 + id % 1000, new int[] { 0 }, 0);
    return h;
  }

  // A mid game made here rather than by the game: two streamers, furniture
  // in use, a studied talent, the leader's level, a sold shop slot and the
  // timers, on top of the game's own fresh save (for the table rows its
  // talents and currencies carry).
  static int MidGame(string fresh, string output) {
    var f = new BinaryFormatter();
    Save save;
    using (var s = File.OpenRead(fresh)) save = (Save)f.Deserialize(s);
    var bag = SaveBattle.Record<BagSave>(save);
    var shop = SaveBattle.Record<ShopSave>(save);
    var talents = SaveBattle.Record<TalentSave>(save);
    var tile = SaveBattle.Record<TileSave>(save);
    var time = SaveBattle.Record<TimeSave>(save);
    attributeComparer = talents.talentExData.danmakuSpecial.relativeVale.Comparer;

    bag.currencyDic[1].nums = 123456;
    bag.currencyDic[2].nums = 88;
    bag.currencyDic[3].nums = 7;
    var chair = new Item { id = 1101, price = 500, gotOrder = 1, nums = 2, useNums = 1 };
    chair.info = new ItemInfo { id = 1101, name = "折叠椅", price = 500, des = "", url = "Item/1101", quality = 1,
                                isInBag = 1, buffId = 0, skillDes = "", type = (ItemType)2 };
    chair.buffInfo = new ItemBuffInfo { idiosyncrasy = new Idiosyncrasy[0] };
    bag.itemDic.Add(1101, chair);
    bag.itemOnUse.Add(1101, chair);
    var yuzu = MakeHero(1004, "柚子", 5, 31, PlatformType.FZF, 5004,
                        new HeroLiveInfo { id = 1004, reward = 1, intervalTime = 10, inital = 7, increment = 2, upInterval = 1 },
                        Values(2, 66, 10, 54, 12, 48, 5, 36), 0);
    var taotao = MakeHero(1001, "桃桃", 1, 22, PlatformType.douniao, 5001,
                          new HeroLiveInfo { id = 1001, reward = 1, intervalTime = 10, inital = 5, increment = 1, upInterval = 1 },
                          Values(1, 60, 12, 40, 2, 32, 13, 26), 1);
    bag.heroDic.Add(1004, yuzu);
    bag.heroDic.Add(1001, taotao);
    bag.attributeData.Add(1004, new AttributeData { id = 1004, level = 5, quality = 2, views = 0, attack = 40.5f,
      attribute = Values(2, 12, 10, 3, 12, 0, 5, 7), maxAttribute = Values(2, 80, 10, 65.5f, 12, 58, 5, 43) });
    bag.attributeData.Add(1001, new AttributeData { id = 1001, level = 1, quality = 1, views = 0, attack = 22,
      attribute = Values(1, 0, 12, 0, 2, 0, 13, 0), maxAttribute = Values(1, 60, 12, 40, 2, 32, 13, 26) });

    tile.tileList.Add(new TileInfo { posArray = new int[] { 0, 0, 0 }, Id = 1101, type = TileType.item, item = chair });
    tile.tileList.Add(new TileInfo { posArray = new int[] { 1, 0, 0 }, Id = 1004, type = TileType.hero, hero = yuzu });
    tile.expanTimes = 1;

    shop.goodsState[2] = true;
    shop.certainlyGet = 1;
    shop.isFirst = false;

    var study = talents.talentDic[101];
    study.level = 2;
    talents.talentExData.attackLiveEx.Add(study);
    talents.level = 9;
    talents.isBoxReady = true;

    time.shopTime = 1234;
    time.danmakuTime = 321;
    time.boxTime = 99;
    time.adTime = 300;
    time.rewardAdTime = 17;
    SaveGoals.MidGame(save);
    SaveBattle.MidGame(save, yuzu);
    using (var s = File.Create(output)) f.Serialize(s, save);
    return 0;
  }

  public static int Main(string[] args) {
    if (args.Length == 3 && args[0] == "midgame") return MidGame(args[1], args[2]);
    if (args.Length == 4 && args[0] == "lategame") return SaveBattle.LateGame(args[1], args[2], args[3]);
    if (args.Length == 3 && args[0] == "resave") return Resave(args[1], args[2]);
    if (args.Length == 2 && args[0] == "generate") { Generate(args[1]); return 0; }
    if (args.Length == 4 && args[0] == "tangle") {
      Write(args[1], "tangle-" + args[2] + ".bin", MakeTangle(int.Parse(args[2]), int.Parse(args[3])));
      return 0;
    }
    if (args.Length == 3 && args[0] == "bench") { Bench(args[1], int.Parse(args[2])); return 0; }
    Console.Error.WriteLine("usage: FixtureGen generate DIR | tangle DIR SEED COUNT | bench FILE ROUNDS | resave IN OUT | midgame FRESH OUT | lategame FRESH TABLES OUT");
    return 1;
  }
}
