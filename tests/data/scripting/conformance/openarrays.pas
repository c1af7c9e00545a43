program t_openarrays;
{ A static array whose indexes do not start at 0 passed to open array parameters:
  the routine sees it from 0, and a var parameter writes the caller's elements. }
type
  TLetters = array['a'..'c'] of Integer;
var
  fives: array[1..5] of Integer;
  letters: TLetters;
  grid: array[1..2, 3..4] of Integer;
  dyn: array of Integer;
  i: Integer;

function Describe(const values: array of Integer): string;
var
  k: Integer;
begin
  Result := IntToStr(Low(values)) + '..' + IntToStr(High(values)) + ' #' + IntToStr(Length(values)) + ':';
  for k := 0 to High(values) do
    Result := Result + ' ' + IntToStr(values[k]);
end;

procedure Double(var values: array of Integer);
var
  k: Integer;
begin
  for k := Low(values) to High(values) do
    values[k] := values[k] * 2;
  values[0] := values[0] + 1;
end;

function SumAndSpoil(values: array of Integer): Integer;
var
  k: Integer;
begin
  Result := 0;
  for k := 0 to High(values) do
    Result := Result + values[k];
  values[0] := 100;
end;

begin
  for i := 1 to 5 do
    fives[i] := i * 10;
  Writeln(Describe(fives));
  Double(fives);
  Writeln(Describe(fives));
  Writeln(IntToStr(SumAndSpoil(fives)));
  Writeln(IntToStr(fives[1]) + ' ' + IntToStr(fives[5]));
  Writeln(IntToStr(Low(fives)) + ' ' + IntToStr(High(fives)));

  letters['a'] := 7;
  letters['b'] := 8;
  letters['c'] := 9;
  Double(letters);
  Writeln(Describe(letters) + ' ' + IntToStr(letters['a']));

  grid[2, 3] := 5;
  grid[2, 4] := 6;
  Double(grid[2]);
  Writeln(Describe(grid[2]) + ' ' + IntToStr(grid[2, 4]));

  SetLength(dyn, 2);
  dyn[0] := 1;
  dyn[1] := 2;
  Writeln(IntToStr(SumAndSpoil(dyn)) + ' ' + IntToStr(dyn[0]));
end.
