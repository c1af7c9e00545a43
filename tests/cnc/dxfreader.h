#pragma once
// A written DXF file as an outside reader sees it: Debian's ezdxf (python3-ezdxf, run
// with /usr/bin/python3) loads every group pair through its tag loader, numbers of
// the HEADER and ENTITIES sections must read as numbers, and the entities come back
// one by one with their layer and groups (a polyline's vertices folded into it).
// ReadDxfStrictly is ezdxf's own strict loading (readfile), as a CAD program loads
// the drawing: it refuses a malformed table and drops entities whose handles clash.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace kastro::testing {

struct DxfEntity {
    std::string type, layer;
    // Every group but 0 and 8, in order, as "code=value".
    std::vector<std::string> groups;
    // A polyline's vertices as "x,y,z".
    std::vector<std::string> vertices;
    bool Has(const std::string& group) const
    {
        for (const std::string& g : groups)
            if (g == group)
                return true;
        return false;
    }
};

struct DxfSeen {
    bool ok = false;
    std::string error;
    std::vector<std::string> layers; // LAYER table, in file order
    std::vector<DxfEntity> entities;
    // Entities of that layer (and type, when given).
    int Count(const std::string& layer, const std::string& type = {}) const
    {
        int n = 0;
        for (const DxfEntity& e : entities)
            n += e.layer == layer && (type.empty() || e.type == type);
        return n;
    }
    std::vector<const DxfEntity*> Of(const std::string& type) const
    {
        std::vector<const DxfEntity*> out;
        for (const DxfEntity& e : entities)
            if (e.type == type)
                out.push_back(&e);
        return out;
    }
};

inline bool EzdxfThere()
{
    static const bool there = std::system("/usr/bin/python3 -c 'import ezdxf.lldxf.tagger' 2>/dev/null") == 0;
    return there;
}

// One outside reading of each file, all in one run of the reader.
inline std::vector<DxfSeen> ReadDxfFilesWithEzdxf(const std::vector<std::string>& files)
{
    static const char* script = R"PY(
import sys
from ezdxf.lldxf.tagger import ascii_tags_loader
def num(code):
    return 10 <= code <= 59 or 110 <= code <= 149 or 210 <= code <= 239
def whole(code):
    return 60 <= code <= 99 or 170 <= code <= 179
def read(path):
    with open(path, encoding='cp1250') as f:
        tags = list(ascii_tags_loader(f))
    assert tags and tags[-1] == (0, 'EOF'), 'no EOF'
    section = None; out = []; current = None
    for i, (code, value) in enumerate(tags):
        if code == 2 and i > 0 and tags[i-1] == (0, 'SECTION'):
            section = value
        if section in ('HEADER', 'ENTITIES'):
            if num(code): float(value)
            if whole(code): int(value)
        if section == 'TABLES' and code == 2 and i > 0 and tags[i-1] == (0, 'LAYER'):
            out.append('L\t' + value)
        if section != 'ENTITIES': continue
        if code == 0:
            if value == 'VERTEX' and current is not None and current['t'] == 'POLYLINE':
                current['v'].append([]); continue
            if value in ('SEQEND', 'ENDSEC', 'EOF'):
                current = None; continue
            current = {'t': value, 'l': '', 'g': [], 'v': []}; out.append(current)
        elif current is not None:
            if current['v']:
                if code in (10, 20, 30): current['v'][-1].append(value)
            elif code == 8: current['l'] = value
            else: current['g'].append('%d=%s' % (code, value))
    print('OK')
    for e in out:
        if isinstance(e, str): print(e); continue
        print('E\t%s\t%s\t%s\t%s' % (e['t'], e['l'], ';'.join(e['g']), ' '.join(','.join(v) for v in e['v'])))
for path in sys.argv[1:]:
    print('FILE')
    try:
        read(path)
    except Exception as ex:
        print('ERROR ' + str(ex).replace('\n', ' '))
)PY";
    std::vector<DxfSeen> seen;
    if (files.empty())
        return seen;
    std::string command = "/usr/bin/python3 -c \"$KASTRO_EZDXF_SCRIPT\"";
    for (const std::string& file : files)
        command += " '" + file + "'";
    ::setenv("KASTRO_EZDXF_SCRIPT", script, 1);
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return std::vector<DxfSeen>(files.size(), DxfSeen{false, "cannot start python3", {}, {}});
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    ::pclose(pipe);
    const auto split = [](const std::string& s, char c) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t at; (at = s.find(c, start)) != std::string::npos; start = at + 1)
            parts.push_back(s.substr(start, at - start));
        parts.push_back(s.substr(start));
        return parts;
    };
    for (const std::string& line : split(text, '\n')) {
        if (line == "FILE") {
            seen.emplace_back();
            continue;
        }
        if (seen.empty()) {
            continue;
        }
        DxfSeen& current = seen.back();
        const std::vector<std::string> f = split(line, '\t');
        if (line == "OK") {
            current.ok = true;
        } else if (line.rfind("ERROR", 0) == 0) {
            current.error = line;
        } else if (f[0] == "L" && f.size() == 2) {
            current.layers.push_back(f[1]);
        } else if (f[0] == "E" && f.size() == 5) {
            DxfEntity e{f[1], f[2], {}, {}};
            if (!f[3].empty())
                e.groups = split(f[3], ';');
            if (!f[4].empty())
                e.vertices = split(f[4], ' ');
            current.entities.push_back(std::move(e));
        }
    }
    seen.resize(files.size(), DxfSeen{false, text, {}, {}});
    return seen;
}

struct DxfStrict {
    bool ok = false;
    std::string error;
    // The model space's entities as loaded (a polyline with its vertices is one).
    int entities = 0;
};

// ezdxf.readfile of each file, all in one run of the reader.
inline std::vector<DxfStrict> ReadDxfStrictly(const std::vector<std::string>& files)
{
    static const char* script = R"PY(
import sys, ezdxf
for path in sys.argv[1:]:
    try:
        doc = ezdxf.readfile(path)
        print('OK %d' % len(doc.modelspace()))
    except Exception as ex:
        print('ERROR ' + str(ex).replace('\n', ' '))
)PY";
    std::vector<DxfStrict> seen;
    if (files.empty())
        return seen;
    std::string command = "/usr/bin/python3 -c \"$KASTRO_EZDXF_STRICT\"";
    for (const std::string& file : files)
        command += " '" + file + "'";
    ::setenv("KASTRO_EZDXF_STRICT", script, 1);
    std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return std::vector<DxfStrict>(files.size(), DxfStrict{false, "cannot start python3", 0});
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (text.rfind("OK ", 0) == 0)
            seen.push_back({true, {}, std::atoi(text.c_str() + 3)});
        else if (text.rfind("ERROR", 0) == 0)
            seen.push_back({false, text, 0});
    }
    ::pclose(pipe);
    seen.resize(files.size(), DxfStrict{false, "no answer from ezdxf", 0});
    return seen;
}

inline DxfSeen ReadDxfWithEzdxf(const std::string& file)
{
    return ReadDxfFilesWithEzdxf({file})[0];
}

// The entities per layer and type as a plain scan of the file's group pairs finds
// them (a vertex's own layer group does not count).
inline std::map<std::pair<std::string, std::string>, int> DxfEntitiesByLayer(const std::string& fileText)
{
    std::map<std::pair<std::string, std::string>, int> counts;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = fileText.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(fileText.substr(start, at - start));
    bool entities = false, inVertex = false;
    std::string type;
    bool layerSeen = true;
    for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
        const std::string &code = lines[k], &value = lines[k + 1];
        if (code == "2" && k >= 2 && lines[k - 1] == "SECTION")
            entities = value == "ENTITIES";
        if (!entities)
            continue;
        if (code == "0") {
            inVertex = value == "VERTEX";
            if (!inVertex && value != "SEQEND" && value != "ENDSEC" && value != "EOF") {
                type = value;
                layerSeen = false;
            }
        } else if (code == "8" && !inVertex && !layerSeen) {
            ++counts[{value, type}];
            layerSeen = true;
        }
    }
    return counts;
}

} // namespace kastro::testing
