// The game folder: the files the game reads beside its data file (GameFile.h).
#include "wadgen/GameFile.h"

#include <fstream>
#include <map>
#include <system_error>

namespace wadgen
{

namespace
{

namespace fs = std::filesystem;

// The fonts the game loads by file name, and the packaged font each stands for: the CJK face of
// fonts-noto-cjk (a collection whose first face holds the Hangul, kana and Han glyphs) and the
// bold DejaVu Sans of fonts-dejavu-core.
struct GameFontFile
{
    const char* gameName;
    const char* packagedName;
    const char* package;
};
constexpr GameFontFile kGameFonts[] = {
    {"NotoSansCJKkr-Regular.ttf", "NotoSansCJK-Regular.ttc", "fonts-noto-cjk"},
    {"Mus_B.ttf", "DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
};

// The standard font folders of the system, searched in this order.
constexpr const char* kGameFontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

// The path of an installed font file by its file name; empty when none. Looked up once per name.
fs::path FindInstalledFont(const std::string& fileName)
{
    static std::map<std::string, fs::path> found;
    const auto known = found.find(fileName);
    if (known != found.end())
    {
        return known->second;
    }
    fs::path path;
    for (const char* folder : kGameFontFolders)
    {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec))
        {
            if (it->path().filename() == fileName && it->is_regular_file(ec))
            {
                path = it->path();
                break;
            }
        }
        if (!path.empty())
        {
            break;
        }
    }
    found.emplace(fileName, path);
    return path;
}

// The text tables: first the header, then one row per key; the columns after the key are the
// languages kr, en, ja, zh, es, de, pt. The keys are ones the game's code asks for.
struct GameTextTable
{
    const char* path;
    std::vector<std::vector<const char*>> rows;
};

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
         }},
        {"text_title/title.csv",
         {
             {"key", "kr", "en", "ja", "zh", "es", "de", "pt"},
             {"title_test", "시험의 방", "The Test Room", "試験の部屋", "测试房间",
              "La sala de pruebas", "Der Testraum", "A sala de teste"},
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
         }},
    };
    return tables;
}

bool WriteGameText(const fs::path& path, const std::string& text, std::string* error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
    {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

bool writeGameFolder(const fs::path& folder, std::string* error)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
    {
        *error = "cannot make the game folder " + folder.string() + ": " + ec.message();
        return false;
    }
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
        fs::remove(target, ec);
        fs::create_symlink(source, target, ec);
        if (ec)
        {
            fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
        }
        if (ec)
        {
            *error = "cannot put " + target.string() + ": " + ec.message();
            return false;
        }
    }
    for (const GameTextTable& table : GameTextTables())
    {
        const fs::path path = folder / table.path;
        fs::create_directories(path.parent_path(), ec);
        std::string text;
        for (const auto& row : table.rows)
        {
            for (size_t i = 0; i < row.size(); ++i)
            {
                text += i > 0 ? "," : "";
                text += row[i];
            }
            text += "\n";
        }
        if (!WriteGameText(path, text, error))
        {
            return false;
        }
    }
    return true;
}

}  // namespace wadgen
