// The game folder: the files the game reads beside its data file (GameFile.h).
#include "wadgen/GameFile.h"

#include "wadgen/GameManifestReader.h"

#include <fstream>
#include <map>
#include <system_error>

namespace wadgen
{

namespace
{

namespace fs = std::filesystem;

// The fonts the game loads by file name, and the packaged font each stands for, both from
// fonts-noto-cjk (collections whose first face holds the Latin, Hangul, kana and Han glyphs):
// the regular face, and for "Mus_B.ttf", the font of the English and Korean texts, the bold one.
struct GameFontFile
{
    // The name the link or copy gets in the game folder. Its extension says nothing about the
    // format: the .ttf name leads to a .ttc collection, so a reader of the file has to go by its
    // content.
    const char* gameName;
    // Matched against whole file names, case included, anywhere below the font folders, so it has
    // to be spelled exactly as the package installs it.
    const char* packagedName;
    // Used for the error message alone, to tell the user what to install; the search does not look
    // at it.
    const char* package;
};
constexpr GameFontFile kGameFonts[] = {
    {"NotoSansCJKkr-Regular.ttf", "NotoSansCJK-Regular.ttc", "fonts-noto-cjk"},
    {"Mus_B.ttf", "NotoSansCJK-Bold.ttc", "fonts-noto-cjk"},
};

// The standard font folders of the system, searched in this order.
constexpr const char* kGameFontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

// The path of an installed font file by its file name; empty when none. Looked up once per name.
fs::path FindInstalledFont(const std::string& fileName)
{
    // Lives as long as the process, so repeated calls of writeGameFolder share one search per
    // font. Nothing locks it, which is why callers stay on one thread.
    static std::map<std::string, fs::path> found;
    const auto known = found.find(fileName);
    if (known != found.end())
    {
        return known->second;
    }
    fs::path path;
    for (const char* folder : kGameFontFolders)
    {
        // A fresh error code for each folder: a folder that does not exist sets it, the loop below
        // ends before its first step, and the search goes on with the next folder instead of
        // throwing.
        std::error_code ec;
        // The constructor and increment both take the error code, so no step of the walk throws.
        // An error while moving on ends the walk of this folder, as reaching its end does. A
        // range-based for would advance with the throwing operator instead.
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec))
        {
            // The name is compared first, so the file's type is asked for just on a match. The
            // test follows symbolic links: a link to a font file counts, while a folder of that
            // name or a dangling link is passed over.
            if (it->path().filename() == fileName && it->is_regular_file(ec))
            {
                path = it->path();
                break;
            }
        }
        // The break above leaves the walk of one folder; this one leaves the list of folders.
        // Together they make the first match win, so a font below /usr/share/fonts hides one of
        // the same name below /usr/local/share/fonts.
        if (!path.empty())
        {
            break;
        }
    }
    // An empty path is stored too, so a font that is not installed costs one walk per process, and
    // one installed after that is not noticed until the next run.
    found.emplace(fileName, path);
    return path;
}

// The text tables: first the header, then one row per key; the columns after the key are the
// languages kr, en, ja, zh, es, de, pt. The keys are ones the game's code asks for.
struct GameTextTable
{
    // Relative to the game folder and including a subfolder, which writeGameFolder makes before it
    // writes the file.
    const char* path;
    // Each row needs all eight cells in the order of the header. CsvRow writes just what it is
    // given, without counting or padding, so a cell left out would move the later languages one
    // column to the left. The cells are string literals, so the bare pointers stay valid.
    std::vector<std::vector<const char*>> rows;
};

// Built on the first call and kept until the program ends, so the reference can be held. Keys are
// written exactly as they stand here, spaces and capitals included ("SFX Vol", "You Survived");
// changing one changes what a lookup has to ask for.
const std::vector<GameTextTable>& GameTextTables()
{
    static const std::vector<GameTextTable> tables = {
        {"text_gui/buttonName.csv",
         {
             {"key", "kr", "en", "ja", "zh", "es", "de", "pt"},
             {"Game_Start", "게임 시작", "Game Start", "ゲームスタート", "开始游戏", "Empezar",
              "Spiel starten", "Iniciar jogo"},
             {"Option", "옵션", "Option", "オプション", "选项", "Opciones", "Optionen", "Opções"},
             {"Key_Setting", "키 설정", "Key Setting", "キー設定", "按键设置", "Teclas", "Tasten",
              "Teclas"},
             {"Quit_Game", "게임 종료", "Quit Game", "ゲーム終了", "退出游戏", "Salir", "Beenden",
              "Sair"},
             {"Return_To_Loby", "로비로 돌아가기", "Return to Lobby", "ロビーに戻る", "返回大厅",
              "Volver al vestíbulo", "Zurück zur Lobby", "Voltar ao saguão"},
             {"Close", "닫기", "Close", "閉じる", "关闭", "Cerrar", "Schließen", "Fechar"},
             {"Yes", "예", "Yes", "はい", "是", "Sí", "Ja", "Sim"},
             {"No", "아니오", "No", "いいえ", "否", "No", "Nein", "Não"},
             {"Credits", "제작진", "Credits", "クレジット", "制作人员", "Créditos", "Mitwirkende",
              "Créditos"},
             {"Restart_Stage", "스테이지 재시작", "Restart Stage", "ステージやり直し",
              "重新开始关卡", "Reiniciar fase", "Stufe neu starten", "Reiniciar fase"},
             {"Difficulty_Change", "난이도 변경", "Change Difficulty", "難易度変更", "更改难度",
              "Cambiar dificultad", "Schwierigkeit ändern", "Mudar dificuldade"},
             {"Difficulty_VeryVeryEasy", "아주 아주 쉬움", "Very Very Easy", "とてもとても易しい",
              "非常非常简单", "Muy muy fácil", "Sehr sehr leicht", "Muito muito fácil"},
             {"Difficulty_VeryEasy", "아주 쉬움", "Very Easy", "とても易しい", "非常简单",
              "Muy fácil", "Sehr leicht", "Muito fácil"},
             {"Difficulty_Easy", "쉬움", "Easy", "易しい", "简单", "Fácil", "Leicht", "Fácil"},
             {"Difficulty_Normal", "보통", "Normal", "普通", "普通", "Normal", "Normal", "Normal"},
             {"Difficulty_Hard", "어려움", "Hard", "難しい", "困难", "Difícil", "Schwer",
              "Difícil"},
             {"SFX Vol", "효과음", "SFX Vol", "効果音", "音效", "Efectos", "Effekte", "Efeitos"},
             {"BGM Vol", "배경음", "BGM Vol", "BGM", "音乐", "Música", "Musik", "Música"},
             {"is_Fullscreen", "전체 화면", "Full Screen", "フルスクリーン", "全屏",
              "Pantalla completa", "Vollbild", "Tela cheia"},
             {"Confirm", "확인", "Confirm", "決定", "确认", "Aceptar", "Bestätigen", "Confirmar"},
             {"Up", "위", "Up", "上", "上", "Arriba", "Hoch", "Cima"},
             {"Right", "오른쪽", "Right", "右", "右", "Derecha", "Rechts", "Direita"},
             {"Left", "왼쪽", "Left", "左", "左", "Izquierda", "Links", "Esquerda"},
             {"Down", "아래", "Down", "下", "下", "Abajo", "Runter", "Baixo"},
             {"Interact", "상호작용", "Interact", "調べる", "互动", "Interactuar", "Benutzen",
              "Interagir"},
             {"Run", "달리기", "Run", "走る", "跑", "Correr", "Rennen", "Correr"},
             {"Crouch", "웅크리기", "Crouch", "しゃがむ", "蹲下", "Agacharse", "Ducken", "Agachar"},
             {"Jump", "점프", "Jump", "ジャンプ", "跳跃", "Saltar", "Springen", "Pular"},
             {"Reset", "초기화", "Reset", "リセット", "重置", "Restablecer", "Zurücksetzen",
              "Redefinir"},
             {"ResetConfirm_1", "이 슬롯을 새로 시작할까요?", "Start this slot afresh?",
              "このスロットを最初から始めますか？", "要重新开始此存档吗？",
              "¿Empezar esta ranura de nuevo?", "Diesen Platz neu beginnen?",
              "Recomeçar este espaço?"},
             {"ResetConfirm_2", "저장된 진행은 사라집니다.", "Its saved progress will be lost.",
              "保存された進行は消えます。", "已保存的进度将丢失。",
              "Se perderá el progreso guardado.", "Der gespeicherte Stand geht verloren.",
              "O progresso salvo será perdido."},
             {"New_Game", "새 게임", "New Game", "ニューゲーム", "新游戏", "Nueva partida",
              "Neues Spiel", "Novo jogo"},
             {"Load_Game", "불러오기", "Load Game", "ロード", "读取游戏", "Cargar partida",
              "Spiel laden", "Carregar jogo"},
             {"Play_Time", "플레이 시간", "Play Time", "プレイ時間", "游戏时间", "Tiempo de juego",
              "Spielzeit", "Tempo de jogo"},
             {"Difficulty", "난이도", "Difficulty", "難易度", "难度", "Dificultad", "Schwierigkeit",
              "Dificuldade"},
             {"Save_1", "저장 1", "Save 1", "セーブ 1", "存档 1", "Ranura 1", "Spielstand 1",
              "Jogo 1"},
             {"Save_2", "저장 2", "Save 2", "セーブ 2", "存档 2", "Ranura 2", "Spielstand 2",
              "Jogo 2"},
             {"Save_3", "저장 3", "Save 3", "セーブ 3", "存档 3", "Ranura 3", "Spielstand 3",
              "Jogo 3"},
         }},
        {"text_title/title.csv",
         {
             {"key", "kr", "en", "ja", "zh", "es", "de", "pt"},
             {"title_test", "시험의 방", "The Test Room", "試験の部屋", "测试房间",
              "La sala de pruebas", "Der Testraum", "A sala de teste"},
             {"FoxPoliceDepartment", "여우 경찰서", "Fox Police Department", "キツネ警察署",
              "狐狸警察局", "Comisaría de los zorros", "Fuchspolizeiwache",
              "Delegacia das raposas"},
             {"HumanHospital", "인간 병원", "Human Hospital", "人間の病院", "人类医院",
              "Hospital humano", "Menschenkrankenhaus", "Hospital humano"},
             {"TunnelOfGuts", "내장의 터널", "Tunnel of Guts", "はらわたのトンネル", "内脏隧道",
              "Túnel de entrañas", "Tunnel der Eingeweide", "Túnel de entranhas"},
             {"HoppingVill", "깡충 마을", "Hopping Village", "ぴょんぴょん村", "跳跳村",
              "Aldea saltarina", "Hüpfdorf", "Vila saltitante"},
             {"TheHeartLake", "심장 호수", "The Heart Lake", "心臓の湖", "心之湖",
              "El lago del corazón", "Der Herzsee", "O lago do coração"},
             {"TurnipMarket", "순무 시장", "Turnip Market", "カブ市場", "芜菁市场",
              "Mercado de nabos", "Rübenmarkt", "Mercado de nabos"},
             {"You Survived", "살아남았다", "You Survived", "生き延びた", "你活下来了",
              "Has sobrevivido", "Du hast überlebt", "Você sobreviveu"},
         }},
        {"text_tuto/tutorial.csv",
         {
             {"key", "kr", "en", "ja", "zh", "es", "de", "pt"},
             {"jump", "Shift 키로 점프", "Shift to jump", "Shiftでジャンプ", "Shift 跳跃",
              "Shift para saltar", "Shift zum Springen", "Shift para pular"},
             {"backpack", "가방을 얻었다", "You found a backpack", "リュックを手に入れた",
              "获得了背包", "Encontraste una mochila", "Ein Rucksack", "Uma mochila"},
             {"death_message_1", "죽었다", "You died", "死んでしまった", "你死了", "Has muerto",
              "Du bist tot", "Você morreu"},
             {"death_message_2", "아무 키나 누르세요", "Press any key", "何かキーを押して",
              "按任意键", "Pulsa una tecla", "Drücke eine Taste", "Pressione uma tecla"},
             {"move", "이동", "Move", "移動", "移动", "Moverse", "Gehen", "Mover"},
             {"interact", "줍기와 사용", "Pick up and use", "拾う・使う", "拾取与使用",
              "Coger y usar", "Aufheben und benutzen", "Pegar e usar"},
             {"run", "달리기", "Run", "走る", "奔跑", "Correr", "Rennen", "Correr"},
             {"crouch", "웅크려 숨기", "Crouch to hide", "しゃがんで隠れる", "蹲下躲藏",
              "Agáchate para esconderte", "Ducken zum Verstecken", "Agache para se esconder"},
             {"crouch_inDust", "먼지 속에서 웅크려 숨기", "Crouch in the dust to hide",
              "ほこりの中でしゃがんで隠れる", "在灰尘中蹲下躲藏",
              "Agáchate en el polvo para esconderte", "Im Staub ducken und verstecken",
              "Agache na poeira para se esconder"},
             {"crouch_inFlesh", "살덩이 속에서 웅크려 숨기", "Crouch in the flesh to hide",
              "肉の中でしゃがんで隠れる", "在肉中蹲下躲藏", "Agáchate en la carne para esconderte",
              "Im Fleisch ducken und verstecken", "Agache na carne para se esconder"},
             {"item_get", "물건 줍기", "Pick up an item", "アイテムを拾う", "拾取物品",
              "Coger un objeto", "Gegenstand aufheben", "Pegar um item"},
             {"item_throw", "든 물건 던지기", "Throw the held item", "持っている物を投げる",
              "扔出手中的物品", "Lanzar el objeto", "Gegenstand werfen", "Jogar o item"},
             {"item_change", "든 물건 바꾸기", "Change the held item", "持つ物を替える",
              "更换手中的物品", "Cambiar de objeto", "Gegenstand wechseln", "Trocar o item"},
             {"use_hammer", "망치로 벽 부수기", "Break the wall with the hammer",
              "ハンマーで壁を壊す", "用锤子砸墙", "Rompe el muro con el martillo",
              "Die Wand mit dem Hammer einschlagen", "Quebre a parede com o martelo"},
             {"give_flower_1", "밤꽃을 건네기", "Give the night flower", "夜の花を渡す", "交出夜花",
              "Entrega la flor nocturna", "Die Nachtblume geben", "Entregue a flor noturna"},
             {"give_flower_2", "밤꽃이 문을 연다", "Night flowers open the gate",
              "夜の花が門を開く", "夜花打开大门", "Las flores nocturnas abren la puerta",
              "Nachtblumen öffnen das Tor", "Flores noturnas abrem o portão"},
             {"game_over", "게임 오버", "Game Over", "ゲームオーバー", "游戏结束", "Fin del juego",
              "Spiel vorbei", "Fim de jogo"},
         }},
    };
    return tables;
}

// The story text files: "text_story/<folder>/<object name>/<story key>.csv", the folder a room's
// tag ("map_test", the tag of the test rooms) or "map_all". Row 0 is a heading, row 1 the box's
// defaults (voice sound, pitch, typing speed, colour 0xBBGGRR, portrait sprite, in columns 1 to
// 5), then one row per page: its text in "kr" (column 0), its own voice, pitch, speed, colour and
// sprite (empty: the default) and its texts in "en", "ja", "zh", "es", "de" and "pt" (columns 6 to
// 11). The texts are made up for the test rooms.
struct GameStoryPage
{
    // Entry 0 goes to column 0 and entries 1 to 6 to columns 6 to 11; StoryText does that split.
    // The pointers are borrowed: for the built-in pages they are literals, but the pages made in
    // writeGameFolder point into a local vector and must not outlive it.
    const char* texts[7];  // kr en ja zh es de pt
    // Voice, pitch, speed, colour and sprite, in that order, as the text to be written. The second
    // page of map_test's letter text_1 sets the third to "2" and the fourth to "65280", which is
    // 0x00FF00, green; its other three stay empty and so take the defaults of row 1.
    const char* cells[5] = {"", "", "", "", ""};
};

// One story file before it is turned into CSV. The order of the pages is the order of the rows:
// page 0 becomes row 2, after the heading and the defaults.
struct GameStoryFile
{
    // Relative to "text_story" and with its extension for the built-in files. StoryText does not
    // read it, so it has no effect on the text that is written.
    const char* path;
    std::vector<GameStoryPage> pages;
};

// The defaults of every story file: sound 0, pitch 1, one character per frame, white, sprite 0.
constexpr const char* kGameStoryDefaults[5] = {"snd_0", "1", "1", "16777215", "spr_0"};

// Braces nest as pages, page, texts: a page with texts alone is {{...}}, and one that overrides
// defaults adds a second group for its cells beside the texts. Leaving that group out makes all
// five cells empty strings, not null pointers, which CsvField relies on.
const std::vector<GameStoryFile>& GameStoryFiles()
{
    static const std::vector<GameStoryFile> files = {
        {"map_test/obj_text_letter/text_1.csv",
         {
             {{"친구에게, 우물이 말랐어.", "Dear friend, the well is dry.", "友へ、井戸が枯れた。",
               "朋友，井干了。", "Querido amigo, el pozo está seco.",
               "Lieber Freund, der Brunnen ist leer.", "Querido amigo, o poço secou."}},
             {{"\"비\"가 오면 돌아와.", "Come back when the \"rain\" comes.",
               "「雨」が来たら戻って。", "\"雨\"来了就回来。",
               "Vuelve cuando llegue la \"lluvia\".", "Komm zurück, wenn der \"Regen\" kommt.",
               "Volte quando a \"chuva\" vier."},
              {"", "", "2", "65280", ""}},
         }},
        {"map_test/obj_text_letter/text_2.csv",
         {{{"두 번째 편지.", "The second letter.", "二通目の手紙。", "第二封信。",
            "La segunda carta.", "Der zweite Brief.", "A segunda carta."}}}},
        {"map_test/obj_text_book_1/text_1.csv",
         {{{"오래된 책.", "An old book.", "古い本。", "一本旧书。", "Un libro viejo.",
            "Ein altes Buch.", "Um livro velho."}}}},
        {"map_test/obj_text_stupid/text_sign.csv",
         {{{"바보 표지판.", "A silly sign.", "ばかな看板。", "愚蠢的牌子。", "Un letrero tonto.",
            "Ein dummes Schild.", "Uma placa boba."}}}},
        {"map_all/obj_text_letter/text_1.csv",
         {{{"어디서나 읽는 편지.", "A letter read anywhere.", "どこでも読める手紙。",
            "到处可读的信。", "Una carta de todas partes.", "Ein Brief von überall.",
            "Uma carta de qualquer lugar."}}}},
        {"map_test/obj_text_resurrection/resurrection_1.csv",
         {{{"다시 깨어났다.", "You wake again.", "また目覚めた。", "你又醒了。",
            "Despiertas de nuevo.", "Du erwachst wieder.", "Você acorda de novo."}},
          {{"아직 끝나지 않았다.", "It is not over yet.", "まだ終わらない。", "还没有结束。",
            "Aún no ha terminado.", "Es ist noch nicht vorbei.", "Ainda não acabou."}}}},
        {"map_test/obj_text_makeFlesh/text_1.csv",
         {{{"살을 빚는다.", "Flesh is made.", "肉を作る。", "造肉。", "Se hace la carne.",
            "Fleisch wird gemacht.", "A carne é feita."}}}},
        {"map_test/obj_text_makeFleshComplite/text_1.csv",
         {{{"밤꽃을 얻었다.", "A night flower.", "夜の花。", "一朵夜花。", "Una flor nocturna.",
            "Eine Nachtblume.", "Uma flor noturna."}}}},
        {"map_test/obj_text_angryAlice/text_1.csv",
         {{{"화가 났어!", "I am angry!", "怒ってる!", "我生气了!", "¡Estoy enfadada!",
            "Ich bin wütend!", "Estou com raiva!"}}}},
        {"map_test/obj_text_LisaInLimbo/text_1.csv",
         {{{"여기는 어디?", "Where is this?", "ここはどこ?", "这是哪里?", "¿Dónde es esto?",
            "Wo ist das?", "Onde é isto?"}}}},
        {"map_test/obj_text_LisaInLimbo/text_8.csv",
         {{{"이제 가자.", "Let us go now.", "もう行こう。", "我们走吧。", "Vámonos ya.",
            "Gehen wir jetzt.", "Vamos agora."}}}},
        {"map_test/obj_text_LisaKill/text_1_firstKill.csv",
         {{{"처음으로 죽였다.", "The first kill.", "初めて殺した。", "第一次杀戮。",
            "La primera muerte.", "Der erste Mord.", "A primeira morte."}}}},
        {"map_test/obj_text_LisaKill/text_2.csv",
         {{{"다시는 안 돼.", "Never again.", "二度とだめ。", "再也不要。", "Nunca más.",
            "Nie wieder.", "Nunca mais."}}}},
        {"map_test/obj_text_friendsOnTable/text_1.csv",
         {{{"식탁의 친구들.", "Friends at the table.", "食卓の友達。", "餐桌上的朋友。",
            "Amigos a la mesa.", "Freunde am Tisch.", "Amigos à mesa."}}}},
        {"map_test/obj_text_policeAllDead/text_2.csv",
         {{{"모두 죽었다.", "They are all dead.", "皆死んだ。", "他们都死了。",
            "Todos están muertos.", "Alle sind tot.", "Estão todos mortos."}}}},
        {"map_test/obj_text_policeAllDead/text_3.csv",
         {{{"조용하다.", "It is quiet.", "静かだ。", "很安静。", "Hay silencio.", "Es ist still.",
            "Está quieto."}}}},
        {"map_test/obj_text_LisaIsSick/text_1.csv",
         {{{"아파.", "I feel sick.", "具合が悪い。", "我不舒服。", "Me siento mal.",
            "Mir ist übel.", "Estou doente."}}}},
        {"map_test/obj_text_LisaIsSick/text_2.csv",
         {{{"따라와.", "Follow me.", "ついてきて。", "跟我来。", "Sígueme.", "Folge mir.",
            "Siga-me."}}}},
        {"map_test/obj_text_foxTrainee/text_1.csv",
         {{{"훈련 중이다.", "In training.", "訓練中。", "训练中。", "Entrenando.", "Im Training.",
            "Em treino."}}}},
    };
    return files;
}

// The page of a story text that the game's rooms ask for and that has no text of its own: it
// names the room and the key, in each language's own words and script ("{room}" and "{key}"
// stand for them).
constexpr const char* kGameStoryPlaceholders[7] = {
    "{room} 방의 이야기 {key}입니다.",             // kr
    "The story {key} of the room {room}.",         // en
    "{room} のへやの おはなし {key} です。",       // ja
    "{room} 房间的故事 {key}。",                   // zh
    "La historia {key} de la habitación {room}.",  // es
    "Die Erzählung {key} aus dem Raum {room}.",    // de
    "A história {key} do quarto {room}.",          // pt
};

// Works on its own copy of the text and replaces the first occurrence of each mark; a mark that is
// missing changes nothing. The English placeholder with room "room_a" and key "text_1" becomes
// "The story text_1 of the room room_a."
std::string FillPlaceholder(std::string text, std::string_view room, std::string_view key)
{
    // The room goes in first, and the search for the key's mark then starts again from the
    // beginning of the changed text. That lets the marks stand in either order, as in the Korean
    // text, where the room comes first, and the English one, where the key does.
    for (const auto& [mark, value] : {std::pair<std::string_view, std::string_view>{"{room}", room},
                                      std::pair<std::string_view, std::string_view>{"{key}", key}})
    {
        const size_t at = text.find(mark);
        if (at != std::string::npos)
        {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

// A CSV field: quoted, with its quotes doubled, when it holds a comma or a quote.
std::string CsvField(const char* text)
{
    // The text must not be null. A line break does not lead to quoting here, so a field has to
    // stay on one line. Full-width punctuation does not count as a comma: the Chinese "朋友，井干了。" is
    // written without quotes.
    const std::string field = text;
    if (field.find_first_of(",\"") == std::string::npos)
    {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field)
    {
        // Going byte by byte is sound for UTF-8, where the bytes of a multi-byte character are all
        // 0x80 or above and cannot equal a quote. A text holding "rain" in quotes comes out with
        // ""rain"" inside the outer pair.
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// Joins the fields with commas and ends the row with a single line feed. Because each field passes
// through CsvField, "Dear friend, the well is dry." stays one column despite its comma.
std::string CsvRow(const std::vector<const char*>& fields)
{
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        // The parentheses are needed: + binds tighter than ?:, so without them the field would be
        // joined to the empty string alone and lost from every column but the first.
        row += (i > 0 ? "," : "") + CsvField(fields[i]);
    }
    return row + "\n";
}

// Gives two rows more than the file has pages: the heading, the defaults, then the pages. All of
// them have twelve columns, so a change to the layout has to be made in the three CsvRow calls
// together.
std::string StoryText(const GameStoryFile& file)
{
    const char* const* d = kGameStoryDefaults;
    std::string text = CsvRow(
        {"kr", "voice", "pitch", "speed", "colour", "sprite", "en", "ja", "zh", "es", "de", "pt"});
    // Columns 0 and 6 to 11 stay empty because this row carries settings and no text. It comes out
    // as ",snd_0,1,1,16777215,spr_0,,,,,,".
    text += CsvRow({"", d[0], d[1], d[2], d[3], d[4], "", "", "", "", "", ""});
    for (const GameStoryPage& page : file.pages)
    {
        const char* const* t = page.texts;
        const char* const* c = page.cells;
        // Korean stands apart from the other languages, before the five settings. For the page
        // with cells "", "", "2", "65280", "" the 2 lands in column 3, 65280 in column 4, and the
        // English text follows in column 6.
        text += CsvRow({t[0], c[0], c[1], c[2], c[3], c[4], t[1], t[2], t[3], t[4], t[5], t[6]});
    }
    return text;
}

// Replaces the whole file. The stream does not make folders, so the caller makes the parent first;
// error must point to a string, since a failure writes to it unchecked.
bool WriteGameText(const fs::path& path, const std::string& text, std::string* error)
{
    // Binary mode keeps the line feeds and the UTF-8 bytes exactly as they were built.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails late, such as on a full
    // disk, is still seen. The stream's failure state sticks, so the one test below covers
    // opening, writing and closing.
    out.close();
    if (!out)
    {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

// Works in the order manifest, folder, fonts, tables, built-in stories, stories of the manifest,
// and stops at the first failure. What was written by then stays in the folder; running it again
// replaces the files. Each failure path fills error, so it must not be null.
bool writeGameFolder(const fs::path& folder, std::string_view manifest, std::string* error)
{
    // Read before anything touches the disk, so a malformed manifest leaves no folder behind.
    GameManifestRecords records;
    if (!readGameManifest(manifest, &records, error))
    {
        return false;
    }
    // One error code serves all the file system calls below. Each call sets it anew and clears it
    // on success, so it has to be tested before the next call if its result matters.
    std::error_code ec;
    // A folder that already exists is no error, which allows writing into the same folder again.
    fs::create_directories(folder, ec);
    if (ec)
    {
        *error = "cannot make the game folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // The fonts come before the texts, so a font that is not installed stops the work before any
    // text file is written.
    for (const GameFontFile& font : kGameFonts)
    {
        const fs::path source = FindInstalledFont(font.packagedName);
        if (source.empty())
        {
            *error = std::string("the font ") + font.packagedName + " is not installed (package " +
                     font.package + ", see scripts/setup)";
            return false;
        }
        // A link to the packaged file, or a copy where the folder cannot hold links.
        const fs::path target = folder / font.gameName;
        // A link cannot be made over an existing name, so what an earlier run left has to go
        // first. Removing a link takes away the link and not the font it points to, and a name
        // that does not exist is no error.
        fs::remove(target, ec);
        fs::create_symlink(source, target, ec);
        if (ec)
        {
            fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
        }
        // Holds the result of the last attempt: a copy that worked has cleared the error of the
        // failed link, so this reports a failure just when neither way succeeded.
        if (ec)
        {
            *error = "cannot put " + target.string() + ": " + ec.message();
            return false;
        }
    }
    for (const GameTextTable& table : GameTextTables())
    {
        const fs::path path = folder / table.path;
        // The error code is not tested here: if the subfolder cannot be made, opening the file in
        // it fails and WriteGameText reports the path. The same holds for the two story loops
        // below.
        fs::create_directories(path.parent_path(), ec);
        std::string text;
        for (const auto& row : table.rows)
        {
            text += CsvRow(row);
        }
        if (!WriteGameText(path, text, error))
        {
            return false;
        }
    }
    for (const GameStoryFile& story : GameStoryFiles())
    {
        const fs::path path = folder / "text_story" / story.path;
        fs::create_directories(path.parent_path(), ec);
        if (!WriteGameText(path, StoryText(story), error))
        {
            return false;
        }
    }
    // The story texts the table's rooms ask for, in the folder of each room's first tag.
    std::map<std::string_view, std::string_view> folderOf;
    for (const ManifestRoomTag& tag : records.tags)
    {
        // emplace leaves an existing entry alone, so the first tag of a room stays: with "map_a"
        // and then "map_b" for one room, its stories go to "map_a". Assigning with [] would keep
        // the last tag instead. The map holds views, not copies, so records must stay in place
        // until the last lookup.
        folderOf.emplace(tag.room, tag.tag);
    }
    for (const ManifestStory& story : records.stories)
    {
        const auto tag = folderOf.find(story.room);
        // Without a tag there is no folder to name, so the record is refused instead of being put
        // in a folder of its own choosing. Files written before it remain.
        if (tag == folderOf.end())
        {
            *error = "the story texts of " + std::string(story.room) + ": the room has no tag";
            return false;
        }
        // Owns the filled texts while page merely points at them, so it has to live until
        // StoryText has run.
        std::vector<std::string> texts;
        for (const char* placeholder : kGameStoryPlaceholders)
        {
            texts.push_back(FillPlaceholder(placeholder, story.room, story.key));
        }
        // The cells keep their empty defaults, so a placeholder page takes voice, pitch, speed,
        // colour and sprite from row 1.
        GameStoryPage page;
        for (size_t i = 0; i < texts.size(); ++i)
        {
            // The pointers are taken in a second loop, once the vector is complete. Taken while it
            // still grew, they could be left dangling when push_back moved the strings. The index
            // stays in range because the placeholders and a page's texts both number seven; a new
            // language has to extend both.
            page.texts[i] = texts[i].c_str();
        }
        const std::string file = std::string(tag->second) + "/" + std::string(story.object) + "/" +
                                 std::string(story.key);
        // The extension is joined on as text. Setting it with replace_extension would cut off
        // whatever follows a dot in the key. Tag "map_test", object "obj_text_letter" and key
        // "text_3" give "text_story/map_test/obj_text_letter/text_3.csv".
        const fs::path path = folder / "text_story" / (file + ".csv");
        fs::create_directories(path.parent_path(), ec);
        // The temporary story file copies page but not its strings, which texts still holds at
        // this point. The path in it merely fills the field.
        if (!WriteGameText(path, StoryText({file.c_str(), {page}}), error))
        {
            return false;
        }
    }
    return true;
}

}  // namespace wadgen
