program t_exceptions;
var
  depth: Integer;

procedure Fail(const msg: string);
begin
  raise Exception.Create(msg);
end;

procedure Nested;
begin
  try
    Fail('inner');
  except
    on E: Exception do
    begin
      Writeln('caught ' + E.Message + ', raising again');
      raise;
    end;
  end;
end;

function Safe(x: Integer): Integer;
begin
  try
    Result := 100 div x;
  except
    Result := -1;
  end;
end;

begin
  try
    Nested;
  except
    on E: EConvertError do Writeln('wrong handler');
    on E: Exception do Writeln('outer ' + E.ClassName + ': ' + E.Message);
  end;
  Writeln(IntToStr(Safe(4)) + ' ' + IntToStr(Safe(0)));
  try
    raise EConvertError.Create('bad value');
  except
    on E: EConvertError do Writeln('convert: ' + E.Message);
  end;
  try
    raise ERangeError.CreateFmt('index %d of %s', [5, 'list']);
  except
    on E: EIntError do Writeln('int error family: ' + E.ClassName + ' ' + E.Message);
  end;
  try
    try
      StrToInt('x');
    except
      on E: EDivByZero do Writeln('never');
    end;
  except
    on E: Exception do Writeln('passed through: ' + E.ClassName);
  end;
  try
    raise Exception.Create('plain');
  except
    Writeln('bare except');
  end;
  try
    raise EAbort.Create('quiet');
  except
    on E: Exception do
      if E is EAbort then Writeln('is EAbort') else Writeln('not EAbort');
  end;
  depth := 0;
  try
    try
      depth := 1;
      raise Exception.Create('first');
    except
      on E: Exception do
      begin
        depth := 2;
        raise Exception.Create('second from ' + E.Message);
      end;
    end;
  except
    on E: Exception do Writeln(E.Message + ' ' + IntToStr(depth));
  end;
  try
    raise Exception.Create('else branch');
  except
    on E: EConvertError do Writeln('no');
  else
    Writeln('else taken');
  end;
end.
